import { screen } from "@testing-library/react";
import { useState } from "react";
import { jsonResponse, type SeenRequest } from "../../test/http";
import { AddressCheck } from "./AddressCheck";
import type { AddressFields } from "./addressTypes";
import { useAddressCheck } from "./useAddressCheck";

/** The address block inside a stand-in dialog that shows what the block wrote to it. */
export function AddressCheckHarness({ replacement }: { replacement?: AddressFields }) {
  const [feeText, setFeeText] = useState("");
  const [errorLine, setErrorLine] = useState("");
  const check = useAddressCheck({ setFeeText, setErrorLine });
  return (
    <>
      <AddressCheck check={check} />
      <output aria-label="Taxa">{feeText}</output>
      <output aria-label="Erro">{errorLine}</output>
      <output aria-label="Estado">{check.state}</output>
      <output aria-label="Escolhido">{check.chosen?.token ?? ""}</output>
      {replacement && (
        <button
          type="button"
          onClick={() => {
            check.replaceAddress(replacement);
          }}
        >
          Endereço anterior
        </button>
      )}
    </>
  );
}

export const streetField = () => screen.getByRole("combobox", { name: "Rua *" });
export const numberField = () => screen.getByRole("textbox", { name: "Número *" });
export const postalCodeField = () => screen.getByRole("textbox", { name: /^CEP/ });
/** What the block wrote to the stand-in dialog ("Taxa", "Erro") or its state ("Estado", "Escolhido"). */
export const hostText = (name: string) => screen.getByRole("status", { name }).textContent;

export function requestsTo(requests: SeenRequest[], path: string): SeenRequest[] {
  return requests.filter((request) => request.path === path);
}

export const okJson = (body: unknown) => jsonResponse(200, body);
