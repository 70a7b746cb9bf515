import { ApiError } from "../../service/ApiError";
import { formatAmount } from "../money/formatMoney";
import type { AddressCheckState, AddressFields, AddressOption } from "./addressTypes";
import type { PreviewReply } from "./previewReply";

export const UNAVAILABLE_TEXT = "A busca de endereço não respondeu. Tente novamente.";
export const CHECK_FAILED_TEXT = "Não foi possível verificar o endereço.";

/** Everything the address check keeps between events. */
export interface CheckModel {
  state: AddressCheckState;
  options: AddressOption[];
  chosenIndex: number | null;
  /** Street, number and CEP of the last check, trimmed and joined by "|"; null after a failure. */
  lastKey: string | null;
  /** The running check's number, or null when none runs. Its answer counts only while it is still this. */
  runningCheck: number | null;
  /** Numbers every started check; a reset forgets the running one so its late answer is ignored. */
  checksStarted: number;
  unavailableMessage: string;
}

/** What a step asks of the dialog: a new fee text and/or a new error line. */
export interface HostEffects {
  feeText?: string;
  errorLine?: string;
}

export interface Step {
  model: CheckModel;
  effects: HostEffects;
}

export const initialCheckModel: CheckModel = {
  state: "idle",
  options: [],
  chosenIndex: null,
  lastKey: null,
  runningCheck: null,
  checksStarted: 0,
  unavailableMessage: "",
};

/** The states in which the operator types the fee: the service gave none to trust. */
export function feeTypeable(state: AddressCheckState): boolean {
  return (
    state === "no_fee" || state === "not_found" || state === "choose" || state === "unavailable"
  );
}

export function checkKey(street: string, number: string, postalCode: string): string {
  return [street.trim(), number.trim(), postalCode.trim()].join("|");
}

/**
 * An edit of the street, number or CEP: whatever was found belongs to the old text. A check
 * still running is abandoned, so its answer cannot fill the new address with the old place.
 */
export function resetCheck(model: CheckModel): Step {
  if (model.state === "idle") return { model, effects: {} };
  return {
    model: { ...model, state: "idle", options: [], chosenIndex: null, runningCheck: null },
    effects: { feeText: "" },
  };
}

export function selectOption(model: CheckModel, index: number | null): Step {
  const option = index === null ? undefined : model.options[index];
  if (option === undefined) {
    return { model: { ...model, state: "choose", chosenIndex: null }, effects: { feeText: "" } };
  }
  const fee = option.deliveryFee;
  return {
    model: { ...model, state: fee === null ? "no_fee" : "ok", chosenIndex: index },
    effects: { feeText: fee === null ? "" : formatAmount(fee) },
  };
}

export interface CheckRequest {
  street: string;
  number: string;
  postalCode: string;
  forced: boolean;
}

export interface StartedCheck extends Step {
  checkNumber: number;
  body: { streetName: string; streetNumber: string; postalCode?: string };
}

/** Starts a check, or null when the address is incomplete, a check runs, or nothing changed. */
export function startCheck(model: CheckModel, request: CheckRequest): StartedCheck | null {
  const street = request.street.trim();
  const number = request.number.trim();
  if (street === "" || number === "" || model.runningCheck !== null) return null;
  const key = checkKey(street, number, request.postalCode);
  if (!request.forced && key === model.lastKey && model.state !== "idle") return null;
  const checkNumber = model.checksStarted + 1;
  const postalCode = request.postalCode.trim();
  return {
    checkNumber,
    body: {
      streetName: street,
      streetNumber: number,
      ...(postalCode === "" ? {} : { postalCode }),
    },
    model: {
      ...model,
      state: "checking",
      lastKey: key,
      runningCheck: checkNumber,
      checksStarted: checkNumber,
      unavailableMessage: "",
    },
    effects: { errorLine: "" },
  };
}

function isCurrent(model: CheckModel, checkNumber: number): boolean {
  return model.runningCheck === checkNumber;
}

export function checkAnswered(model: CheckModel, checkNumber: number, reply: PreviewReply): Step {
  if (!isCurrent(model, checkNumber)) return { model, effects: {} };
  const answered = { ...model, runningCheck: null, options: reply.options };
  if (reply.options.length === 0) {
    return {
      model: { ...answered, state: "not_found", chosenIndex: null },
      effects: { feeText: "" },
    };
  }
  return selectOption(answered, reply.defaultIndex);
}

function isUnreachable(error: unknown): boolean {
  return error instanceof ApiError && (error.status === 502 || error.status === 0);
}

function messageOf(error: unknown): string | null {
  return error instanceof ApiError && error.message.trim() !== "" ? error.message : null;
}

export function checkFailed(model: CheckModel, checkNumber: number, error: unknown): Step {
  if (!isCurrent(model, checkNumber)) return { model, effects: {} };
  // Forgetting the key lets the same address be asked again on the next leave.
  const failed = { ...model, runningCheck: null, lastKey: null, options: [], chosenIndex: null };
  if (isUnreachable(error)) {
    return {
      model: {
        ...failed,
        state: "unavailable",
        unavailableMessage: messageOf(error) ?? UNAVAILABLE_TEXT,
      },
      effects: { feeText: "" },
    };
  }
  return {
    model: { ...failed, state: "not_found" },
    effects: { feeText: "", errorLine: messageOf(error) ?? CHECK_FAILED_TEXT },
  };
}

function filled(text: string | undefined): text is string {
  return text !== undefined && text.trim() !== "";
}

/** The fields after choosing option: what the place says wins, but a typed neighbourhood stays. */
export function mergeOption(fields: AddressFields, option: AddressOption): AddressFields {
  const { parsed } = option;
  return {
    street: filled(parsed.streetName) ? parsed.streetName : fields.street,
    number: filled(parsed.streetNumber) ? parsed.streetNumber : fields.number,
    neighborhood:
      fields.neighborhood.trim() === "" && parsed.neighborhood !== undefined
        ? parsed.neighborhood
        : fields.neighborhood,
    postalCode: filled(parsed.postalCode) ? parsed.postalCode : fields.postalCode,
  };
}

export interface Choice extends Step {
  fields: AddressFields;
}

/** The operator picks an option; null when it cannot be picked (too far, or not on offer). */
export function chooseOption(
  model: CheckModel,
  fields: AddressFields,
  index: number,
): Choice | null {
  const option = model.options[index];
  if (option === undefined || option.warning === "tooFar" || model.state === "checking")
    return null;
  const merged = mergeOption(fields, option);
  // The merged address counts as checked, so leaving a field afterwards asks nothing.
  const keyed = { ...model, lastKey: checkKey(merged.street, merged.number, merged.postalCode) };
  return { ...selectOption(keyed, index), fields: merged };
}
