import { Caller, proofPhoto } from "./serviceCalls";
import type { RecordingService } from "./serviceProcess";

// One small evening of the demo store, played through the API alone:
// - fee bands up to 1 km R$ 5,00, up to 3 km R$ 7,00; one fee per group of orders;
// - Ana Souza (diária R$ 50,00): M1 (R$ 5,00, with a photo), M2-M4 (R$ 7,00 each) and M5, whose
//   fee is missing until just before the close (then R$ 9,00, typed by the store); gorjeta +R$ 5,00;
// - Bruno Lima (diária R$ 60,00): M6 and M7 at the same door, grouped (M7 rides on M6's fee), M8
//   waived by the store, M9 cancelled on the street and paid, iFood #4821 delivered;
// - Carla Dias (no diária): M10 delivered, M11 cancelled on the street and not paid, M12 still out
//   when the shift closes; adiantamento −R$ 40,00, so her total is negative;
// - iFood: #12 received before the shift and discarded, one order without number still held,
//   #4822 picked up, #4823 cancelled by iFood, #4824 delivered by iFood and concluded there.

export interface EveningAnswers {
  /** GET /shift/{id}/report while the shift was open and M5's fee still missing. */
  openShiftReport: unknown;
  /** PATCH /shift/{id}/close. */
  closeAnswer: unknown;
  /** GET /shift/{id}/report after the close. */
  closedReport: unknown;
  /** GET /shift/closed for the day of the close. */
  closedShifts: unknown;
  /** GET /order/ifood-summary for the day of the close. */
  ifoodSummary: unknown;
}

interface Preview {
  options: { token: string; deliveryFee: number | null; parsed: { neighborhood: string } }[];
  defaultOption: number | null;
}

interface Placed {
  id: string;
  displayId: string | null;
}

const STORE_TIME_ZONE = "America/Sao_Paulo";

function storeDay(now: Date): string {
  return new Intl.DateTimeFormat("en-CA", { timeZone: STORE_TIME_ZONE }).format(now);
}

function accountOf(service: RecordingService, email: string) {
  const account = service.accounts.find((candidate) => candidate.email === email);
  if (account === undefined) throw new Error(`no demo account ${email}`);
  return account;
}

export async function playEvening(
  service: RecordingService,
  sandboxToken: string,
): Promise<EveningAnswers> {
  const base = service.baseUrl;
  const owner = await Caller.signIn(base, accountOf(service, "dono@demo.zumbra.app"));
  const cashier = await Caller.signIn(base, accountOf(service, "caixa@demo.zumbra.app"));
  const couriers = await Promise.all(
    [1, 2, 3].map((n) => Caller.signIn(base, accountOf(service, `motoboy${n}@demo.zumbra.app`))),
  );
  const [ana, bruno, carla] = couriers as [Caller, Caller, Caller];
  const store = await cashier.call<{ id: string }>("GET", "/store/me");
  const sandbox = new Caller(base, { "X-Sandbox-Token": sandboxToken });
  const ifoodOrder = (body: Record<string, unknown>) =>
    sandbox.call<{ orderId: string | null }>(
      "POST",
      `/sandbox/marketplace/stores/${store.id}/orders`,
      { neighborhood: "Centro", confirmed: true, ...body },
    );

  await owner.call("PATCH", "/store/me", { singleFeeForGroupedOrders: true });
  await owner.call("PATCH", "/store/me/delivery-ranges", {
    ranges: [
      { maxKm: 1, price: 5 },
      { maxKm: 3, price: 7 },
    ],
  });
  const names = ["Ana Souza", "Bruno Lima", "Carla Dias"];
  for (const [index, courier] of couriers.entries()) {
    await cashier.call("PATCH", `/motoboy/${courier.id}`, { name: names[index] });
  }

  // Received while the store was closed: held until someone decides.
  await ifoodOrder({
    ifoodOrderId: "ifood-12",
    displayId: "12",
    streetName: "Rua Jacques Félix",
    streetNumber: "40",
  });
  await ifoodOrder({
    ifoodOrderId: "ifood-sem-numero",
    streetName: "Rua XV de Novembro",
    streetNumber: "700",
  });

  const shift = await cashier.call<{ id: string }>("POST", "/shift/open");
  const shiftPath = `/shift/${shift.id}`;
  const held = await cashier.call<{ id: string; displayId: string | null }[]>("GET", "/order/held");
  const twelve = held.find((order) => order.displayId === "12");
  if (twelve === undefined) throw new Error("iFood #12 was not held");
  await cashier.call("POST", `/order/held/${twelve.id}/discard`);

  await cashier.call("POST", `${shiftPath}/motoboy`, { motoboyId: ana.id, dailyRate: 50 });
  await cashier.call("POST", `${shiftPath}/motoboy`, { motoboyId: bruno.id, dailyRate: "60.00" });
  await cashier.call("POST", `${shiftPath}/motoboy`, { motoboyId: carla.id });

  const manual = async (streetName: string, streetNumber: string, located = true) => {
    const body: Record<string, unknown> = {
      streetName,
      streetNumber,
      neighborhood: "Jardim das Nações",
    };
    if (located) {
      const preview = await cashier.call<Preview>("POST", "/order/address-preview", {
        streetName,
        streetNumber,
      });
      const option = preview.options[preview.defaultOption ?? 0];
      if (option === undefined) throw new Error(`no place for ${streetName}, ${streetNumber}`);
      body.neighborhood = option.parsed.neighborhood;
      body.locationToken = option.token;
      body.deliveryFee = option.deliveryFee;
      body.deliveryFeeFromPreview = true;
    }
    return cashier.call<Placed>("POST", "/order/manual", body);
  };
  const m1 = await manual("Praça Dom Epaminondas", "60");
  const m2 = await manual("Avenida Tiradentes", "900");
  const m3 = await manual("Avenida Tiradentes", "1100");
  const m4 = await manual("Rua Benedito Cursino dos Santos", "300");
  const m5 = await manual("Rua das Acácias", "45", false);
  const m6 = await manual("Rua Duque de Caxias", "300");
  const m7 = await manual("Rua Duque de Caxias", "300");
  const m8 = await manual("Rua Carneiro de Souza", "250");
  const m9 = await manual("Rua Doutor Souza Alves", "500");
  const m10 = await manual("Rua Bispo Rodovalho", "120");
  const m11 = await manual("Rua Marechal Deodoro", "900");
  const m12 = await manual("Avenida Independência", "1500");

  const placed = async (body: Record<string, unknown>) => {
    const sent = await ifoodOrder(body);
    if (sent.orderId === null) throw new Error(`iFood ${String(body.displayId)} was held`);
    return sent.orderId;
  };
  const i4821 = await placed({
    ifoodOrderId: "ifood-4821",
    displayId: "4821",
    ifoodStoreName: "Pizzaria Boa Centro",
    streetName: "Rua Doutor Souza Alves",
    streetNumber: "120",
    latitude: -23.0275,
    longitude: -45.5605,
  });
  const i4822 = await placed({
    ifoodOrderId: "ifood-4822",
    displayId: "4822",
    ifoodStoreName: "Pizzaria Boa Centro",
    fulfillment: "PICKUP",
  });
  await placed({
    ifoodOrderId: "ifood-4823",
    displayId: "4823",
    ifoodStoreName: "Pizzaria Boa Vila",
    streetName: "Rua Jacques Félix",
    streetNumber: "200",
  });
  await placed({
    ifoodOrderId: "ifood-4824",
    displayId: "4824",
    ifoodStoreName: "Pizzaria Boa Vila",
    fulfillment: "IFOOD_DELIVERY",
  });
  const ifoodPath = `/sandbox/marketplace/stores/${store.id}/orders`;
  await sandbox.call("POST", `${ifoodPath}/ifood-4823/cancel`);
  await sandbox.call("POST", `${ifoodPath}/ifood-4824/conclude`);
  await cashier.call("PATCH", `/order/${i4822}/picked-up`);

  await cashier.call("POST", "/order/group", { orderIds: [m6.id, m7.id] });
  const route = (motoboyId: string, orderIds: string[]) =>
    cashier.call<{ id: string }>("POST", "/route", { shiftId: shift.id, orderIds, motoboyId });
  const anaRoute = await route(ana.id, [m1.id, m2.id, m3.id, m4.id, m5.id]);
  const brunoRoute = await route(bruno.id, [m6.id, m8.id, m9.id, i4821]);
  const carlaRoute = await route(carla.id, [m10.id, m11.id, m12.id]);
  await ana.call("POST", `/courier/routes/${anaRoute.id}/dispatch`);
  await cashier.call("PATCH", `/route/${brunoRoute.id}/dispatch`);
  await cashier.call("PATCH", `/route/${carlaRoute.id}/dispatch`);

  await ana.call("PUT", `/courier/orders/${m1.id}/delivery-photo`, proofPhoto());
  for (const order of [m1, m2, m3, m4, m5]) {
    await ana.call("POST", `/courier/orders/${order.id}/delivered`);
  }
  for (const id of [m6.id, m7.id, m8.id, i4821]) {
    await bruno.call("POST", `/courier/orders/${id}/delivered`);
  }
  await cashier.call("POST", `/order/${m9.id}/cancel-manual`);
  await carla.call("POST", `/courier/orders/${m10.id}/delivered`);
  await cashier.call("POST", `/order/${m11.id}/cancel-manual`);

  await cashier.call("PATCH", `${shiftPath}/cancellations`, {
    decisions: [
      { orderId: m9.id, payFee: true },
      { orderId: m11.id, payFee: false },
    ],
  });
  await cashier.call("PATCH", `/order/${m8.id}/fee`, { deliveryFee: 0, feeWaived: true });
  await cashier.call("POST", `${shiftPath}/motoboy/${ana.id}/adjustments`, {
    amount: 5,
    note: "Gorjeta",
  });
  await cashier.call("POST", `${shiftPath}/motoboy/${carla.id}/adjustments`, {
    amount: -40,
    note: "Adiantamento",
  });

  const openShiftReport = await cashier.call("GET", `${shiftPath}/report`);
  await cashier.call("PATCH", `/order/${m5.id}/fee`, { deliveryFee: 9, feeWaived: false });
  const closeAnswer = await cashier.call("PATCH", `${shiftPath}/close`);
  const closedReport = await cashier.call("GET", `${shiftPath}/report`);
  const day = storeDay(new Date());
  const closedShifts = await cashier.call("GET", `/shift/closed?from=${day}&to=${day}`);
  const ifoodSummary = await cashier.call("GET", `/order/ifood-summary?from=${day}&to=${day}`);
  return { openShiftReport, closeAnswer, closedReport, closedShifts, ifoodSummary };
}
