// Service answers for the iFood stores page, written field by field as the service sends them.

/** 10 March 2025, 20:00 local time: the tests' "now". */
export const NOW = new Date(2025, 2, 10, 20, 0);

export const localTime = (hour: number, minute: number, day = 10) =>
  new Date(2025, 2, day, hour, minute).toISOString();

export const merchantCentro = {
  merchantId: "m-centro",
  name: "Pizzaria Boa Centro",
  ifoodName: "Pizzaria Boa - Centro",
  linked: true,
  open: true,
  message: null,
};

export const merchantVila = {
  merchantId: "m/vila",
  name: "Pizzaria Boa Vila",
  ifoodName: "Pizzaria Boa Vila",
  linked: true,
  open: false,
  message: "Loja pausada pelo parceiro",
};

export const merchantUnlinked = {
  merchantId: "m-sul",
  name: "Pizzaria Boa Sul",
  ifoodName: null,
  linked: false,
  open: null,
  message: "A loja não autorizou o acesso da Zumbra no Portal do Parceiro.",
};

export const centroDetail = {
  merchantId: "m-centro",
  name: "Pizzaria Boa Centro",
  open: true,
  message: null,
  ifood: {
    name: "Pizzaria Boa - Centro",
    corporateName: "Pizzaria Boa Ltda",
    description: "Pizzas no forno a lenha",
    address: {
      street: "Rua Visconde do Rio Branco, 120",
      number: 120,
      district: "Centro",
      city: "Taubaté",
      state: "SP",
      postalCode: "12020-040",
    },
  },
  operations: [
    {
      operation: "delivery",
      salesChannel: "ifood-app",
      available: true,
      message: null,
      subtitle: null,
      state: "OK",
      validations: [],
    },
    {
      operation: "takeout",
      salesChannel: "ifood-app",
      available: false,
      message: "Retirada desativada",
      subtitle: null,
      state: "CLOSED",
      validations: [],
    },
  ],
};

export const vilaDetail = {
  merchantId: "m/vila",
  name: "Pizzaria Boa Vila",
  open: false,
  message: "Loja pausada pelo parceiro",
  ifood: { name: "Pizzaria Boa Vila" },
  operations: [
    {
      operation: "delivery",
      salesChannel: "ifood-app",
      available: false,
      message: "Loja pausada pelo parceiro",
      subtitle: "Pausa criada pelo Gestor de Pedidos",
      state: "CLOSED",
      validations: [
        {
          state: "CLOSED",
          message: "Fora do horário de funcionamento",
          subtitle: "Abre às 18:00",
        },
        { state: "OK", message: "Cardápio ativo", subtitle: null },
      ],
    },
  ],
};

/** A pause of the Vila store from 19:45 to 20:15 today. */
export const vilaPause = {
  id: "pause-1",
  description: "Muitos pedidos",
  start: localTime(19, 45),
  end: localTime(20, 15),
};

export const notReleased = {
  message: "A integração com o iFood aguarda liberação.",
  code: "IFOOD_NOT_RELEASED",
};

export const ifoodUnavailable = {
  message: "O iFood não respondeu. Tente novamente em instantes.",
  code: "IFOOD_UNAVAILABLE",
};

export const weekAnswer = {
  shifts: [
    { dayOfWeek: "MONDAY", start: "18:00", end: "23:00" },
    { dayOfWeek: "MONDAY", start: "11:00", end: "15:00" },
    { dayOfWeek: "FRIDAY", start: "18:00", end: "00:00" },
    { dayOfWeek: "SATURDAY", start: "18:00", end: "00:00" },
  ],
};
