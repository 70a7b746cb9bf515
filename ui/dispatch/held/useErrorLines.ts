import { useState } from "react";

/** Error lines kept per key (an order id); "" clears one. */
export function useErrorLines() {
  const [errors, setErrors] = useState<Readonly<Record<string, string>>>({});
  const set = (key: string, text: string) => {
    setErrors((previous) => (previous[key] === text ? previous : { ...previous, [key]: text }));
  };
  return { of: (key: string): string => errors[key] ?? "", set };
}
