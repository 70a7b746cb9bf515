// The terms screens' own sentences.

export const TERMS_LOAD_FAILED_TEXT = "Não foi possível carregar o termo. Tente novamente.";
export const ACCEPT_FAILED_TEXT = "Não foi possível registrar o aceite. Tente novamente.";
export const UPDATE_TITLE = "Atualização necessária";
export const UPDATE_MESSAGE =
  "Esta versão do painel não tem o termo de uso de dados em vigor. Atualize o painel para continuar.";
export const READER_NOT_CARRIED_TEXT =
  "Esta versão do painel não tem o termo de uso de dados em vigor. Atualize o painel para ler o termo.";
export const NOT_ACCEPTED_TEXT = "O termo ainda não foi aceito pelo proprietário.";
/** The card, the error screen and the reader's window name the terms this way. */
export const TERMS_SHORT_TITLE = "Termo de uso de dados";
