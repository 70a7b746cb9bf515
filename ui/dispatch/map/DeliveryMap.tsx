import "leaflet/dist/leaflet.css";
import "./deliveryMap.css";
import { useEffect, useRef } from "react";
import { buildSettings } from "../../frame/config";
import { createLeafletView, type LeafletView } from "./leafletView";
import type { MapOrder } from "./mapOrders";
import { emptyPinsMemory, updatePins, type PinsMemory } from "./updatePins";

export interface DeliveryMapProps {
  orders: MapOrder[];
  storeLatitude: number | null;
  storeLongitude: number | null;
  /** The view frames the orders once per value. */
  fitKey: string;
  /** A pin was clicked. */
  onSelect: (orderId: string) => void;
}

/** Where the waiting orders are, which are selected for the next route, and the store. */
export function DeliveryMap({
  orders,
  storeLatitude,
  storeLongitude,
  fitKey,
  onSelect,
}: DeliveryMapProps) {
  const containerRef = useRef<HTMLDivElement>(null);
  const viewRef = useRef<LeafletView | null>(null);
  const memoryRef = useRef<PinsMemory | null>(null);

  useEffect(() => {
    const container = containerRef.current;
    if (!container) return;
    viewRef.current = createLeafletView(container, buildSettings.mapTileUrl);
    memoryRef.current = emptyPinsMemory();
    return () => {
      viewRef.current?.destroy();
      viewRef.current = null;
      memoryRef.current = null;
    };
  }, []);

  useEffect(() => {
    const view = viewRef.current;
    const memory = memoryRef.current;
    if (!view || !memory) return;
    updatePins(view.adapter, memory, { orders, storeLatitude, storeLongitude, fitKey, onSelect });
  }, [orders, storeLatitude, storeLongitude, fitKey, onSelect]);

  return <div ref={containerRef} className="delivery-map" aria-label="Mapa" role="region" />;
}
