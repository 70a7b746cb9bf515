import type { AddressOption } from "./addressTypes";

export function foundHeading(count: number): string {
  return count === 1 ? "Endereço encontrado" : "Endereços encontrados";
}

/** The distance as the service gave it, pt-BR decimal comma: 3.25 → "3,25 km da loja". */
export function distanceText(distanceKm: number): string {
  return `${String(distanceKm).replace(".", ",")} km da loja`;
}

export function warningText(warning: AddressOption["warning"]): string | null {
  switch (warning) {
    case "far":
      return "Provavelmente errado: mais de 20 km da loja.";
    case "tooFar":
      return "Mais de 30 km da loja. Não é possível escolher.";
    default:
      return null;
  }
}

export const POSTAL_CODE_MISMATCH_TEXT =
  "O CEP não confere com este endereço. Confira com o cliente.";
export const NO_FEE_TEXT = "Nenhuma faixa de taxa para esta distância. Informe a taxa abaixo.";
