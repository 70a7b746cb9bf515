import { useEffect, useRef, type RefObject } from "react";

const HIGHLIGHT_SCROLL_DELAY_MS = 60;

function scrollCardIntoView(list: HTMLElement | null, orderId: string) {
  const cards = list?.querySelectorAll<HTMLElement>("[data-order-ids]") ?? [];
  const card = [...cards].find((element) =>
    (element.dataset.orderIds ?? "").split(" ").includes(orderId),
  );
  card?.scrollIntoView({ block: "nearest", behavior: "smooth" });
}

/**
 * Tells the listener each time the highlighted order changes and, a moment later (the routes
 * column may switch views first), scrolls the card holding it into view.
 */
export function useHighlightFollow(
  highlighted: string | null,
  listRef: RefObject<HTMLElement | null>,
  onChange: ((orderId: string | null) => void) | undefined,
) {
  const listener = useRef(onChange);
  useEffect(() => {
    listener.current = onChange;
  });
  useEffect(() => {
    listener.current?.(highlighted);
    if (highlighted === null) return undefined;
    const timer = setTimeout(() => {
      scrollCardIntoView(listRef.current, highlighted);
    }, HIGHLIGHT_SCROLL_DELAY_MS);
    return () => {
      clearTimeout(timer);
    };
  }, [highlighted, listRef]);
}
