// Hand-made answers of GET /order/{id}/ifood-details, field by field as the service sends them.

/** A cash order with a card part, a campaign paid by iFood and the store, two items and a fee. */
export const fullDetails = {
  customer: { documentNumber: "123.456.789-01", documentType: "CPF" },
  payments: {
    methods: [
      { method: "CASH", type: "OFFLINE", value: 50, brand: null, wallet: null, changeFor: 100 },
      {
        method: "CREDIT",
        type: "ONLINE",
        value: "12.90",
        brand: "VISA",
        wallet: "APPLE_PAY",
        changeFor: null,
      },
      { method: null, type: null, value: null, brand: "ELO", wallet: null, changeFor: null },
      { method: "PIX", type: null, value: null, brand: null, wallet: null, changeFor: null },
    ],
  },
  total: { orderAmount: 62.9 },
  benefits: [
    {
      target: "CART",
      value: 10,
      campaignName: "Semana da pizza",
      sponsors: [
        { name: "IFOOD", value: 6 },
        { name: "MERCHANT", value: 4 },
        { name: null, value: null },
      ],
    },
    {
      target: "DELIVERY_FEE",
      value: null,
      campaignName: null,
      sponsors: [{ name: null, value: null }],
    },
  ],
  items: [
    {
      quantity: 2,
      name: "Pizza grande",
      totalPrice: 90,
      observations: "Sem cebola",
      options: [
        {
          quantity: 1,
          name: "Borda",
          price: 0,
          customizations: [{ quantity: 1, name: "Catupiry", price: 5 }],
        },
      ],
    },
    { quantity: null, name: null, totalPrice: 0, observations: null, options: [] },
  ],
  deliveryObservations: "Portão azul",
  additionalFees: [
    {
      description: "Taxa de serviço",
      value: 1.99,
      liabilities: [
        { name: "IFOOD", percentage: 50 },
        { name: "MERCHANT", percentage: null },
        { name: null, percentage: 10 },
      ],
    },
    { description: null, value: 0.5, liabilities: [] },
    { description: "Sem valor", value: null, liabilities: [] },
  ],
};

/** What iFood answers once the customer data is gone and nothing else is known. */
export const bareDetails = {
  customer: null,
  payments: { methods: [] },
  total: { orderAmount: null },
  benefits: [],
  items: [],
  deliveryObservations: null,
  additionalFees: [],
};
