// The dialog's own sentences.
export const ENTRY_TEXTS = {
  addressRequired: "Informe a rua e o número.",
  totalRequired: "Informe o valor total ou marque “Já pago”.",
  changeTooSmall:
    "O valor de “Troco para” deve ser maior que o valor total. Sem troco, deixe o campo vazio.",
  changeForInvalid: "Valor de “Troco para” inválido. Use apenas números (ex.: 100,00).",
  feeInvalid: "Taxa de entrega inválida. Use apenas números (ex.: 7,50).",
  noAnswer:
    "Sem resposta do servidor. O pedido pode ter sido registrado. Verifique os Pendentes antes de lançar novamente.",
  failed: "Não foi possível lançar o pedido.",
} as const;
