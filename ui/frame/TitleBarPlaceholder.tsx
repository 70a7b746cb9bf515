/** Keeps the top 32 px of the frameless window for the title bar. */
export function TitleBarPlaceholder() {
  return <header className="title-bar">Zumbra</header>;
}
