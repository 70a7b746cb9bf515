import { Link } from "react-router-dom";
import { Button } from "../../frame/controls/Button";
import type { ActionRegistry } from "../../service/ActionRegistry";
import type { ConnectionState } from "../../service/connectionState";
import {
  COURIER_CONTACT_TEXT,
  heldOrdersText,
  isLongShift,
  LONG_SHIFT_TEXT,
  OFFLINE_TEXT,
} from "./bannerTexts";
import type { DeliveryProblem } from "../records/types";
import { OpenDisputesBanner } from "./OpenDisputesBanner";
import { OpenProblemsBanner } from "./OpenProblemsBanner";
import type { WaitingOrder } from "./waitingConfirmation";
import { WaitingConfirmationBanner } from "./WaitingConfirmationBanner";
import "./banners.css";

export interface BannerStackProps {
  shiftOpenedAt: string;
  /** The header clock (60 s). */
  headerNow: number;
  /** The page clock (10 s). */
  now: number;
  /** Oldest report first; photos found deleted already cleared. */
  openProblems: readonly DeliveryProblem[];
  onOpenProblemPhoto: (problem: DeliveryProblem) => void;
  heldNeedingDecision: number;
  onShowHeldOrders: () => void;
  waiting: readonly WaitingOrder[];
  registry: ActionRegistry;
  connected: boolean;
  connection: ConnectionState;
  reload: () => Promise<void>;
  /** Owners only: the store answered with a null or blank courier contact. */
  courierContactMissing: boolean;
  dataError: string;
}

/** The open console's banners, stacked in this order, each only when its condition holds. */
export function BannerStack(props: BannerStackProps) {
  return (
    <div className="banner-stack">
      {isLongShift(props.shiftOpenedAt, props.headerNow) && (
        <div className="banner banner--warning" role="status">
          {LONG_SHIFT_TEXT}
        </div>
      )}
      <OpenDisputesBanner />
      <OpenProblemsBanner
        problems={props.openProblems}
        now={props.now}
        connected={props.connected}
        reload={props.reload}
        onOpenPhoto={props.onOpenProblemPhoto}
      />
      {props.heldNeedingDecision > 0 && (
        <div className="banner banner--warning" role="status">
          <span className="banner__text">{heldOrdersText(props.heldNeedingDecision)}</span>
          <Button size="small" variant="secondary" onClick={props.onShowHeldOrders}>
            Ver pedidos
          </Button>
        </div>
      )}
      <WaitingConfirmationBanner
        waiting={props.waiting}
        registry={props.registry}
        connected={props.connected}
        reload={props.reload}
      />
      {props.courierContactMissing && (
        <div className="banner banner--info" role="status">
          <span className="banner__text">{COURIER_CONTACT_TEXT}</span>
          <Link className="banner__link" to="/configuracoes">
            Configurações
          </Link>
        </div>
      )}
      {props.connection === "offline" && (
        <div className="banner banner--danger" role="alert">
          {OFFLINE_TEXT}
        </div>
      )}
      {props.dataError !== "" && (
        <div className="banner banner--danger" role="alert">
          {props.dataError}
        </div>
      )}
    </div>
  );
}
