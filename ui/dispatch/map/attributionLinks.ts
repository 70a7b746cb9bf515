import { openExternalUrl } from "../../frame/openExternalUrl";

/**
 * Links inside `box` leave the UI instead of navigating it: through the shell in the desktop
 * program (a failure is ignored: the credit stays readable), in a new window without opener or
 * referrer in a browser. Returns the function that stops taking them over.
 */
export function openLinksOutside(
  box: HTMLElement,
  open: (url: string) => Promise<void> = openExternalUrl,
): () => void {
  const onClick = (event: MouseEvent) => {
    const target = event.target instanceof Element ? event.target : null;
    const link = target?.closest("a[href]");
    if (!(link instanceof HTMLAnchorElement) || !box.contains(link)) return;
    event.preventDefault();
    event.stopPropagation();
    open(link.href).catch(() => undefined);
  };
  box.addEventListener("click", onClick);
  return () => {
    box.removeEventListener("click", onClick);
  };
}
