import { useEffect } from "react";
import { useLocation } from "react-router-dom";
import { supportTrail } from "./supportTrail";

/** Records each screen the user opens in the support trail; a change of the query alone is not a new screen. */
export function RouteTracker() {
  const { pathname } = useLocation();
  useEffect(() => {
    supportTrail.screen(pathname);
  }, [pathname]);
  return null;
}
