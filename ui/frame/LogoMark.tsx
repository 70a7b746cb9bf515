/** The product's mark (a location pin with a Z and speed lines), drawn in one colour. */
export function LogoMark({ height, color = "#fff" }: { height: number; color?: string }) {
  return (
    <svg
      height={height}
      viewBox="48 80 384 368"
      aria-hidden="true"
      focusable="false"
      style={{ width: "auto" }}
    >
      <g fill="none" stroke={color} strokeLinecap="round" strokeWidth={22}>
        <path d="M58 196h70" />
        <path d="M80 246h52" />
        <path d="M102 296h34" />
      </g>
      <path
        fill={color}
        fillRule="evenodd"
        d="M296 440c-12-22-34-50-62-86-34-44-66-86-66-142a128 128 0 0 1 256 0c0 56-32 98-66 142-28 36-50 64-62 86z"
      />
      <path
        fill="none"
        stroke="var(--color-canvas)"
        strokeWidth={34}
        strokeLinecap="round"
        strokeLinejoin="round"
        d="M246 158h102l-102 114h102"
      />
    </svg>
  );
}
