export { MoneyInput, type MoneyInputProps } from "./MoneyInput";
export { PaymentBadge } from "./PaymentBadge";
export { formatAmount, formatMoney, formatSignedMoney, NBSP } from "./formatMoney";
export { centsToReais, parseDecimal, parseMoney, parsePositiveMoney, toCents } from "./parseMoney";
export {
  changeBreakdown,
  changeLabel,
  collectText,
  hasAmountToCollect,
  isCashPayment,
  orderPaymentLines,
  orderSourceLabel,
  PAID_ONLINE_TEXT,
  paymentCategories,
  paymentCategory,
  paymentMethodLabel,
  totalLine,
  type ChangeRow,
  type PaymentFields,
  type PaymentLine,
} from "./paymentTexts";
export {
  cashReceived,
  routeCollectionChips,
  routeCollectionLines,
  summarizeRouteCollection,
  type RouteCollectionChip,
  type RouteCollectionLine,
  type RouteCollectionSummary,
} from "./routeCollection";
