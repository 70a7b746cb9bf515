import type { PinIcon } from "./pinIcon";

const OUTLINE = "#0f172a";
const SIZE = 30;

// A shop front on a 32 × 32 grid: awning, wall, base, window, door and a round sign above.
const SHAPES = [
  `<polygon points="4,12 8,5 24,5 28,12" fill="#c0392b" stroke="${OUTLINE}" stroke-width="1.4" stroke-linejoin="round"/>`,
  `<rect x="5" y="12" width="22" height="14" rx="1" fill="#d5d8dc" stroke="${OUTLINE}" stroke-width="1.4"/>`,
  `<rect x="5" y="22" width="22" height="4" fill="#9aa0a6" stroke="${OUTLINE}" stroke-width="1.4"/>`,
  `<rect x="7.5" y="14.5" width="7" height="6" fill="#2f7fd4" stroke="${OUTLINE}" stroke-width="1.1"/>`,
  `<rect x="17.5" y="14.5" width="7" height="11.5" fill="#1d6fd0" stroke="${OUTLINE}" stroke-width="1.1"/>`,
  `<circle cx="16" cy="7" r="6" fill="#f5c542" stroke="${OUTLINE}" stroke-width="1.4"/>`,
  `<path d="M14 4.2V9.8M18 4.2C19.2 4.2 19.4 6 18.4 6.6L18 6.8V9.8" fill="none" stroke="#2f7fd4" stroke-width="1.5" stroke-linecap="round"/>`,
];

/** The store's pin, centred on the store. */
export const STORE_ICON: PinIcon = {
  html:
    `<svg xmlns="http://www.w3.org/2000/svg" width="${SIZE}" height="${SIZE}" viewBox="0 0 32 32" ` +
    `style="display:block;filter:drop-shadow(0 2px 5px rgba(0,0,0,0.75))">` +
    SHAPES.join("") +
    `</svg>`,
  width: SIZE,
  height: SIZE,
  anchorX: SIZE / 2,
  anchorY: SIZE / 2,
};
