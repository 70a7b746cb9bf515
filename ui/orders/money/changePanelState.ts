/** Who opened the change pill's panel: a hover closes when the pointer leaves, a click on the next click. */
export type ChangePanelState = "closed" | "hover" | "click";

export type ChangePanelEvent = "enter" | "leave" | "click" | "outsideClick";

export function nextChangePanelState(
  state: ChangePanelState,
  event: ChangePanelEvent,
): ChangePanelState {
  switch (event) {
    case "enter":
      return state === "closed" ? "hover" : state;
    case "leave":
      return state === "hover" ? "closed" : state;
    case "click":
      return state === "click" ? "closed" : "click";
    case "outsideClick":
      return state === "click" ? "closed" : state;
  }
}
