// The data-use terms this panel carries (version TERMS_VERSION), as data: the screens render it
// as headings, paragraphs and bulleted lists, in this order.

export const TERMS_TITLE = "Termo de uso de dados do Zumbra";

/** A link inside the text: the privacy policy's address, the data-protection e-mail. */
export interface TermsLink {
  label: string;
  href: string;
  /** Handled by another program (mailto:). */
  program: boolean;
}

export type TermsInline = string | TermsLink;

export type TermsBlock =
  { kind: "paragraph"; content: TermsInline[] } | { kind: "list"; items: TermsInline[][] };

export interface TermsSection {
  heading: string;
  blocks: TermsBlock[];
}

export interface TermsDocument {
  title: string;
  introduction: TermsBlock[];
  sections: TermsSection[];
}

/** The contact data the terms name; build settings. */
export interface TermsContacts {
  privacyPolicyUrl: string;
  dataProtectionOfficer: string;
  dataProtectionEmail: string;
}

const paragraph = (...content: TermsInline[]): TermsBlock => ({ kind: "paragraph", content });
const list = (...items: TermsInline[][]): TermsBlock => ({ kind: "list", items });

export function termsDocument(contacts: TermsContacts): TermsDocument {
  const policy: TermsLink = {
    label: contacts.privacyPolicyUrl,
    href: contacts.privacyPolicyUrl,
    program: false,
  };
  const email: TermsLink = {
    label: contacts.dataProtectionEmail,
    href: `mailto:${contacts.dataProtectionEmail}`,
    program: true,
  };
  return {
    title: TERMS_TITLE,
    introduction: [
      paragraph(
        "Para usar o Zumbra, o restaurante precisa aceitar estas regras sobre os dados de clientes e entregadores. ",
        "Elas complementam a política de privacidade do Zumbra, publicada em ",
        policy,
        ", e valem para todas as pessoas que usam o painel em nome do restaurante.",
      ),
    ],
    sections: [
      {
        heading: "1. Quem decide e quem executa",
        blocks: [
          paragraph(
            "O restaurante decide para que servem os dados dos seus clientes e entregadores. ",
            "O Zumbra trata esses dados em nome do restaurante, apenas para fazer o sistema funcionar ",
            "e de acordo com o que o restaurante faz no painel.",
          ),
        ],
      },
      {
        heading: "2. O que o restaurante autoriza",
        blocks: [
          paragraph("Ao aceitar este termo, o restaurante autoriza o Zumbra a:"),
          list(
            [
              "receber os pedidos do iFood e os lançados pela loja, montar as rotas de entrega e " +
                "calcular as taxas a partir das faixas de taxa cadastradas pela loja;",
            ],
            ["mostrar a cada entregador apenas as entregas da rota que lhe foi atribuída;"],
            ["enviar avisos ao celular do entregador sobre as rotas e entregas dele;"],
            ["guardar as fotos de comprovação de entrega tiradas pelos entregadores;"],
            ["fazer cópias de segurança dos dados;"],
            [
              "usar os fornecedores indicados na política de privacidade, inclusive os que " +
                "tratam dados fora do Brasil, com as garantias exigidas pela lei;",
            ],
            ["apagar os dados nos prazos previstos na política de privacidade."],
          ),
        ],
      },
      {
        heading: "3. O que o restaurante se compromete a fazer",
        blocks: [
          list(
            ["Usar o sistema somente para as suas próprias entregas."],
            ["Informar os seus entregadores sobre o uso dos dados deles no sistema."],
            [
              "Dar acesso ao painel apenas a quem precisa dele e desativar a conta de quem " +
                "deixar de trabalhar na loja.",
            ],
            [
              "Cuidar das cópias de dados que baixar ou imprimir, como relatórios de turno e " +
                "fotos de entrega.",
            ],
            [
              "Aceitar o e-mail ",
              email,
              " como canal para os pedidos sobre dados pessoais e responder em até 10 dias " +
                "os pedidos que o Zumbra lhe encaminhar.",
            ],
          ),
        ],
      },
      {
        heading: "4. O que o Zumbra se compromete a fazer",
        blocks: [
          list(
            [
              "Usar os dados somente para fazer o sistema funcionar: nunca para publicidade, " +
                "e nunca vendê-los.",
            ],
            ["Proteger os dados com medidas de segurança adequadas e manter sigilo sobre eles."],
            [
              "Avisar o restaurante sem demora de qualquer incidente de segurança que atinja " +
                "os seus dados.",
            ],
            ["Ajudar o restaurante a atender os pedidos sobre dados pessoais."],
            [
              "Avisar o restaurante antes de trocar de fornecedor ou de mudar a forma de tratar " +
                "os dados, com uma nova versão deste termo.",
            ],
          ),
        ],
      },
      {
        heading: "5. Quando o restaurante deixar de usar o sistema",
        blocks: [
          paragraph(
            "O restaurante recebe uma cópia dos seus dados, e todos os dados da loja são " +
              "apagados do Zumbra em até 90 dias.",
          ),
        ],
      },
      {
        heading: "6. Contato",
        blocks: [
          paragraph(
            "Dúvidas e pedidos sobre os dados tratados no Zumbra são atendidos pelo encarregado " +
              "pela proteção de dados, ",
            contacts.dataProtectionOfficer,
            ", no e-mail ",
            email,
            ".",
          ),
        ],
      },
    ],
  };
}

/** The sentence beside the acceptance box. */
export function acceptanceLine(storeName: string): string {
  return `Li e aceito este termo em nome de ${storeName}.`;
}
