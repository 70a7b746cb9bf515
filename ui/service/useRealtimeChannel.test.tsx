import { act, render, renderHook, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ConnectionIndicator } from "./ConnectionIndicator";
import { TestSocket } from "./realtimeTestSocket";
import { useRealtimeChannel } from "./useRealtimeChannel";

describe("useRealtimeChannel", () => {
  it("connects while the screen is open and reloads on each event without reading a payload", () => {
    const channel = new TestSocket();
    const source = () => channel;
    const reload = vi.fn();
    const { result, unmount } = renderHook(() =>
      useRealtimeChannel({ connect: reload, dashboard_updated: reload }, source),
    );
    expect(channel.connectCalls).toBe(1);
    expect(result.current).toBe(false);

    act(() => {
      channel.serverSays("connect");
    });
    expect(result.current).toBe(true);
    act(() => {
      channel.serverSays("dashboard_updated", { ignored: true });
      channel.serverSays("dashboard_updated");
    });
    expect(reload).toHaveBeenCalledTimes(3);
    expect(reload.mock.calls.every((args) => args.length === 0)).toBe(true);

    act(() => {
      channel.serverSays("disconnect", "transport close");
    });
    expect(result.current).toBe(false);

    unmount();
    expect(channel.disconnectCalls).toBe(1);
  });

  it("removes exactly its own listeners when the screen closes", () => {
    const channel = new TestSocket();
    const someoneElse = vi.fn();
    channel.on("new_order", someoneElse);
    const { unmount } = renderHook(() => useRealtimeChannel({ new_order: vi.fn() }, () => channel));
    expect(channel.listenerCount("new_order")).toBe(2);
    unmount();
    expect(channel.listenerCount("new_order")).toBe(1);
    expect(channel.listenerCount("connect")).toBe(0);
    channel.serverSays("new_order");
    expect(someoneElse).toHaveBeenCalledTimes(1);
  });

  it("is connected at once when the shared channel already is", () => {
    const channel = new TestSocket();
    channel.serverSays("connect");
    const { result } = renderHook(() => useRealtimeChannel({}, () => channel));
    expect(result.current).toBe(true);
  });

  it("taking over from a closing live screen, is not connected until the channel connects again", () => {
    const channel = new TestSocket();
    const source = () => channel;
    function Screen({ name }: { name: string }) {
      const connected = useRealtimeChannel({}, source);
      return <p>{`${name}: ${connected ? "conectado" : "desconectado"}`}</p>;
    }
    const { rerender } = render(<Screen key="dashboard" name="painel" />);
    act(() => {
      channel.serverSays("connect");
    });
    expect(screen.getByText("painel: conectado")).toBeTruthy();

    // The next screen reads the channel as connected, then the closing one disconnects it.
    rerender(<Screen key="ifood" name="ifood" />);
    expect(channel.disconnectCalls).toBe(1);
    expect(channel.connectCalls).toBe(2);
    expect(screen.getByText("ifood: desconectado")).toBeTruthy();

    act(() => {
      channel.serverSays("connect");
    });
    expect(screen.getByText("ifood: conectado")).toBeTruthy();
  });

  it("without a channel stays disconnected", () => {
    const { result } = renderHook(() => useRealtimeChannel({}, () => null));
    expect(result.current).toBe(false);
  });
});

describe("ConnectionIndicator", () => {
  it.each([
    ["connected", "Conectado"],
    ["connecting", "Conectando…"],
    ["offline", "Sem conexão"],
  ] as const)("shows %s as %s", (state, label) => {
    render(<ConnectionIndicator state={state} />);
    expect(screen.getByRole("status")).toHaveTextContent(label);
  });
});
