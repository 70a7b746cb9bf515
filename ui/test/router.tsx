import { render } from "@testing-library/react";
import type { ReactElement } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";

/** Shows where the router is, so tests can check redirects. */
export function LocationProbe() {
  const location = useLocation();
  return <div data-testid="location">{location.pathname + location.search}</div>;
}

/** Renders one screen at a path, with a marker page at /dashboard. */
export function renderScreenAt(
  path: string,
  routePath: string,
  screen: ReactElement,
  state?: unknown,
) {
  return render(
    <MemoryRouter
      initialEntries={[
        {
          pathname: path.split("?")[0] ?? path,
          search: path.includes("?") ? `?${path.split("?")[1] ?? ""}` : "",
          state,
        },
      ]}
    >
      <Routes>
        <Route path={routePath} element={screen} />
        <Route path="/dashboard" element={<p>Painel aberto</p>} />
        <Route path="*" element={<p>Outra rota</p>} />
      </Routes>
      <LocationProbe />
    </MemoryRouter>,
  );
}
