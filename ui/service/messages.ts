// The client's fixed failure texts.

export const NO_RESPONSE_TEXT = "Sem conexão com o servidor. Verifique a conexão com a internet.";
export const TIMED_OUT_TEXT = "Sem resposta do servidor. Tente novamente.";
export const GENERIC_FAILURE_TEXT = "Não foi possível concluir a ação. Tente novamente.";
export const SESSION_EXPIRED_TEXT = "Sessão expirada. Entre novamente.";
