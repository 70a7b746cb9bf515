import { Caller, proofPhoto } from "../../report/testing/serviceCalls";
import type { RecordingService } from "../../report/testing/serviceProcess";

// One evening of the demo store with money to reconcile, played through the API alone. Fee bands
// up to 1 km R$ 5,00 and up to 3 km R$ 7,00, one fee per group of orders; orders typed without a
// place have no fee until the store informs one.
// - Ana Souza (route concluded): M1 cash R$ 42,00 with change for R$ 50,00; M2 (Pix R$ 30,00) and
//   M3 (cash R$ 20,00) grouped at one door; M4 credit R$ 25,00, its fee corrected by the store to
//   R$ 9,00; M5 already paid online; M6 cash R$ 15,00 failed (problem with a photo), came back.
// - Bruno Lima (route still out): M7 cash R$ 35,00, its fee waived by the store; M8 Pix R$ 18,00
//   without place (fee missing); M9 (cash R$ 28,00, still out) and M10 (credit R$ 15,00,
//   cancelled on the street) grouped at one door; M11 cash R$ 12,00 without place, cancelled on
//   the street; iFood #4901 (no payment method, R$ 22,00) and #4902 (credit R$ 18,00) grouped at
//   one door; M12 without place and paid online failed and came back (a problem without fee).
// - Carla Dias (route still out): M13 cash R$ 20,00 and M14 credit R$ 40,00, both handed over;
//   M15 Pix R$ 33,00 failed and Carla has not come back (an open problem).
// `during` is read right after that; `settled` after every decision: the missing fees informed,
// both cancellations decided, everything handed over, Ana's failed trip not paid.

export const SHIFT_READS = [
  "orders",
  "routes",
  "freeCouriers",
  "roster",
  "openProblems",
  "shiftProblems",
  "pendingCancellations",
  "missingFees",
] as const;

export type ShiftReadName = (typeof SHIFT_READS)[number];
export type ShiftAnswers = Record<ShiftReadName, unknown> & { shiftId: string };

export interface ReconciliationEvening {
  during: ShiftAnswers;
  settled: ShiftAnswers;
}

interface Preview {
  options: { token: string; deliveryFee: number | null; parsed: { neighborhood: string } }[];
  defaultOption: number | null;
}

interface Placed {
  id: string;
  displayId: string | null;
}

interface Payment {
  amountToCollect: number;
  paymentMethod: "CASH" | "CREDIT" | "PIX";
  changeFor?: number;
}

function accountOf(service: RecordingService, email: string) {
  const account = service.accounts.find((candidate) => candidate.email === email);
  if (account === undefined) throw new Error(`no demo account ${email}`);
  return account;
}

/** The eight reads the dashboard makes for one load, as it makes them. */
async function readShift(caller: Caller, shiftId: string): Promise<ShiftAnswers> {
  const path = `/shift/${shiftId}`;
  return {
    shiftId,
    orders: await caller.call("GET", `/order/shift/${shiftId}?includeHeld=true`),
    routes: await caller.call("GET", `/route/shift/${shiftId}`),
    freeCouriers: await caller.call("GET", `/route/shift/${shiftId}/motoboys`),
    roster: await caller.call("GET", `${path}/motoboys`),
    openProblems: await caller.call("GET", "/order/delivery-problems"),
    shiftProblems: await caller.call("GET", `${path}/delivery-problems`),
    pendingCancellations: await caller.call("GET", `${path}/pending-cancellations`),
    missingFees: await caller.call("GET", `${path}/missing-fees`),
  };
}

export async function playReconciliationEvening(
  service: RecordingService,
  sandboxToken: string,
): Promise<ReconciliationEvening> {
  const base = service.baseUrl;
  const owner = await Caller.signIn(base, accountOf(service, "dono@demo.zumbra.app"));
  const cashier = await Caller.signIn(base, accountOf(service, "caixa@demo.zumbra.app"));
  const couriers = await Promise.all(
    [1, 2, 3].map((n) => Caller.signIn(base, accountOf(service, `motoboy${n}@demo.zumbra.app`))),
  );
  const [ana, bruno, carla] = couriers as [Caller, Caller, Caller];
  const store = await cashier.call<{ id: string }>("GET", "/store/me");
  const sandbox = new Caller(base, { "X-Sandbox-Token": sandboxToken });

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

  const shift = await cashier.call<{ id: string }>("POST", "/shift/open");
  const shiftPath = `/shift/${shift.id}`;
  for (const courier of couriers) {
    await cashier.call("POST", `${shiftPath}/motoboy`, { motoboyId: courier.id, dailyRate: 50 });
  }

  const manual = async (streetName: string, streetNumber: string, options: ManualOptions = {}) => {
    const body: Record<string, unknown> = {
      streetName,
      streetNumber,
      neighborhood: "Jardim das Nações",
      ...options.payment,
    };
    if (options.located !== false) {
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
  const cash = (amountToCollect: number, changeFor?: number): ManualOptions => ({
    payment: { amountToCollect, paymentMethod: "CASH", ...(changeFor ? { changeFor } : {}) },
  });
  const card = (amountToCollect: number): ManualOptions => ({
    payment: { amountToCollect, paymentMethod: "CREDIT" },
  });
  const pix = (amountToCollect: number, located = true): ManualOptions => ({
    payment: { amountToCollect, paymentMethod: "PIX" },
    located,
  });

  const m1 = await manual("Praça Dom Epaminondas", "60", cash(42, 50));
  const m2 = await manual("Rua Duque de Caxias", "300", pix(30));
  const m3 = await manual("Rua Duque de Caxias", "300", cash(20));
  const m4 = await manual("Avenida Tiradentes", "900", card(25));
  const m5 = await manual("Avenida Tiradentes", "1100");
  const m6 = await manual("Rua Bispo Rodovalho", "120", cash(15));
  const m7 = await manual("Rua Benedito Cursino dos Santos", "300", cash(35));
  const m8 = await manual("Rua das Acácias", "45", pix(18, false));
  const m9 = await manual("Rua Carneiro de Souza", "250", cash(28));
  const m10 = await manual("Rua Carneiro de Souza", "250", card(15));
  const m11 = await manual("Rua dos Ipês", "12", { ...cash(12), located: false });
  const m12 = await manual("Rua das Palmeiras", "80", { located: false });
  const m13 = await manual("Rua Marechal Deodoro", "900", cash(20));
  const m14 = await manual("Avenida Independência", "1500", card(40));
  const m15 = await manual("Rua Doutor Souza Alves", "500", pix(33));

  const ifood = async (body: Record<string, unknown>) => {
    const sent = await sandbox.call<{ orderId: string | null }>(
      "POST",
      `/sandbox/marketplace/stores/${store.id}/orders`,
      {
        neighborhood: "Centro",
        confirmed: true,
        streetName: "Rua Doutor Souza Alves",
        streetNumber: "120",
        latitude: -23.0275,
        longitude: -45.5605,
        ...body,
      },
    );
    if (sent.orderId === null) throw new Error(`iFood ${String(body.displayId)} was held`);
    return sent.orderId;
  };
  const i4901 = await ifood({ ifoodOrderId: "ifood-4901", displayId: "4901", amountToCollect: 22 });
  const i4902 = await ifood({
    ifoodOrderId: "ifood-4902",
    displayId: "4902",
    paymentMethod: "CREDIT",
    amountToCollect: 18,
  });

  await cashier.call("POST", "/order/group", { orderIds: [m2.id, m3.id] });
  await cashier.call("POST", "/order/group", { orderIds: [m9.id, m10.id] });
  await cashier.call("POST", "/order/group", { orderIds: [i4901, i4902] });
  const route = (motoboyId: string, orderIds: string[]) =>
    cashier.call<{ id: string }>("POST", "/route", { shiftId: shift.id, orderIds, motoboyId });
  const anaRoute = await route(ana.id, [m1.id, m2.id, m3.id, m4.id, m5.id, m6.id]);
  const brunoRoute = await route(bruno.id, [
    m7.id,
    m8.id,
    m9.id,
    m10.id,
    m11.id,
    i4901,
    i4902,
    m12.id,
  ]);
  const carlaRoute = await route(carla.id, [m13.id, m14.id, m15.id]);
  for (const id of [anaRoute.id, brunoRoute.id, carlaRoute.id]) {
    await cashier.call("PATCH", `/route/${id}/dispatch`);
  }

  // Failed trips: Ana and Bruno come back at once (the store lets them), Carla is still away.
  const problem = (courier: Caller, orderId: string, reason: string, note?: string) =>
    courier.call<{ id: string }>("POST", `/courier/orders/${orderId}/problem`, { reason, note });
  const anaProblem = await problem(ana, m6.id, "CUSTOMER_NOT_FOUND", "Portão fechado, ninguém");
  await ana.call("PUT", `/courier/problems/${anaProblem.id}/photo`, proofPhoto());
  const brunoProblem = await problem(bruno, m12.id, "OTHER");
  for (const [courier, failed] of [
    [ana, anaProblem],
    [bruno, brunoProblem],
  ] as const) {
    await cashier.call("POST", `/order/delivery-problem/${failed.id}/allow-return`);
    await courier.call("POST", `/courier/problems/${failed.id}/return`);
  }
  await problem(carla, m15.id, "PAYMENT", "Cliente sem Pix");

  for (const order of [m1, m2, m3, m4, m5]) {
    await ana.call("POST", `/courier/orders/${order.id}/delivered`);
  }
  for (const id of [m7.id, m8.id, i4901, i4902]) {
    await bruno.call("POST", `/courier/orders/${id}/delivered`);
  }
  await cashier.call("POST", `/order/${m10.id}/cancel-manual`);
  await cashier.call("POST", `/order/${m11.id}/cancel-manual`);
  for (const order of [m13, m14]) {
    await carla.call("POST", `/courier/orders/${order.id}/delivered`);
    await cashier.call("PATCH", `/order/${order.id}/collected`, { collected: true });
  }
  await cashier.call("PATCH", `/order/${m4.id}/fee`, { deliveryFee: 9, feeWaived: false });
  await cashier.call("PATCH", `/order/${m7.id}/fee`, { deliveryFee: 0, feeWaived: true });

  const during = await readShift(cashier, shift.id);

  const missing = during.missingFees as { orderId: string }[];
  for (const [index, entry] of missing.entries()) {
    await cashier.call("PATCH", `/order/${entry.orderId}/fee`, {
      deliveryFee: 6.5 + index,
      feeWaived: false,
    });
  }
  await cashier.call("PATCH", `${shiftPath}/cancellations`, {
    decisions: [
      { orderId: m10.id, payFee: false },
      { orderId: m11.id, payFee: true },
    ],
  });
  for (const order of [m1, m2, m3, m4, m7, m8, m9]) {
    await cashier.call("PATCH", `/order/${order.id}/collected`, { collected: true });
  }
  for (const id of [i4901, i4902]) {
    await cashier.call("PATCH", `/order/${id}/collected`, { collected: true });
  }
  await cashier.call("POST", `/order/delivery-problem/${anaProblem.id}/fee`, { pay: false });

  const settled = await readShift(cashier, shift.id);
  return { during, settled };
}

interface ManualOptions {
  payment?: Payment;
  located?: boolean;
}
