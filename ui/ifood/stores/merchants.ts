import {
  asList,
  asRecord,
  RecordFormatError,
  type RawRecord,
} from "../../dispatch/records/readFields";
import { isRecord } from "../../service/responseBody";

// The iFood stores of the account, as the service reads them from iFood.

/** One entry of GET /ifood/merchants. */
export interface IfoodMerchant {
  merchantId: string;
  /** The store's name in the service. */
  name: string;
  ifoodName: string | null;
  /** The service is authorised to act for this store. */
  linked: boolean;
  /** iFood's last word; null when it said nothing. */
  open: boolean | null;
  /** Why it is closed or not linked. */
  message: string | null;
}

export interface IfoodAddress {
  street: string | null;
  number: string | null;
  district: string | null;
  city: string | null;
  state: string | null;
  postalCode: string | null;
}

export interface OperationValidation {
  state: string | null;
  message: string | null;
  subtitle: string | null;
}

export interface IfoodOperation {
  operation: string | null;
  salesChannel: string | null;
  available: boolean | null;
  message: string | null;
  subtitle: string | null;
  state: string | null;
  validations: OperationValidation[];
}

/** GET /ifood/merchants/{merchantId}. */
export interface IfoodMerchantDetail {
  name: string;
  open: boolean | null;
  message: string | null;
  ifood: {
    name: string | null;
    corporateName: string | null;
    description: string | null;
    address: IfoodAddress;
  };
  operations: IfoodOperation[];
}

const LIST_WHAT = "as lojas do iFood";
const DETAIL_WHAT = "a loja do iFood";

/** A text, or a number written as text (postal codes, street numbers); else null. */
function text(record: RawRecord, key: string): string | null {
  const value = record[key];
  if (typeof value === "number" && Number.isFinite(value)) return String(value);
  return typeof value === "string" ? value : null;
}

function openFlag(record: RawRecord): boolean | null {
  return typeof record.open === "boolean" ? record.open : null;
}

function availableFlag(record: RawRecord): boolean | null {
  return typeof record.available === "boolean" ? record.available : null;
}

function recordOrEmpty(value: unknown): RawRecord {
  return isRecord(value) ? value : {};
}

function listOrEmpty(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

function readMerchant(raw: unknown): IfoodMerchant {
  const record = asRecord(raw, LIST_WHAT);
  const merchantId = text(record, "merchantId");
  if (merchantId === null || merchantId === "") throw new RecordFormatError(LIST_WHAT);
  return {
    merchantId,
    name: text(record, "name") ?? "",
    ifoodName: text(record, "ifoodName"),
    linked: record.linked === true,
    open: openFlag(record),
    message: text(record, "message"),
  };
}

export function normalizeMerchants(raw: unknown): IfoodMerchant[] {
  return asList(raw, LIST_WHAT).map(readMerchant);
}

function readValidation(raw: unknown): OperationValidation {
  const record = recordOrEmpty(raw);
  return {
    state: text(record, "state"),
    message: text(record, "message"),
    subtitle: text(record, "subtitle"),
  };
}

function readOperation(raw: unknown): IfoodOperation {
  const record = recordOrEmpty(raw);
  return {
    operation: text(record, "operation"),
    salesChannel: text(record, "salesChannel"),
    available: availableFlag(record),
    message: text(record, "message"),
    subtitle: text(record, "subtitle"),
    state: text(record, "state"),
    validations: listOrEmpty(record.validations).map(readValidation),
  };
}

export function normalizeMerchantDetail(raw: unknown): IfoodMerchantDetail {
  const record = asRecord(raw, DETAIL_WHAT);
  const ifood = recordOrEmpty(record.ifood);
  const address = recordOrEmpty(ifood.address);
  return {
    name: text(record, "name") ?? "",
    open: openFlag(record),
    message: text(record, "message"),
    ifood: {
      name: text(ifood, "name"),
      corporateName: text(ifood, "corporateName"),
      description: text(ifood, "description"),
      address: {
        street: text(address, "street"),
        number: text(address, "number"),
        district: text(address, "district"),
        city: text(address, "city"),
        state: text(address, "state"),
        postalCode: text(address, "postalCode"),
      },
    },
    // Anything that is not a list counts as no operation at all.
    operations: listOrEmpty(record.operations).map(readOperation),
  };
}

/** A merchant id as a path segment. */
export function merchantPath(merchantId: string): string {
  return `/ifood/merchants/${encodeURIComponent(merchantId)}`;
}
