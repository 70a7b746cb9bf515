import { useEffect, useRef } from "react";

/** The dialog's one message; it brings itself into view whenever its text changes. */
export function ErrorLine({ text }: { text: string }) {
  const box = useRef<HTMLParagraphElement>(null);
  useEffect(() => {
    if (text !== "") box.current?.scrollIntoView({ block: "nearest" });
  }, [text]);
  if (text === "") return null;
  return (
    <p ref={box} className="order-entry__error" role="alert">
      {text}
    </p>
  );
}
