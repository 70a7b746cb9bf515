import { useCallback, useEffect, useRef, useState } from "react";
import { api } from "../../service/api";
import type {
  AddressCheckHandle,
  AddressFields,
  AddressHost,
  PostalCodeStatus,
} from "./addressTypes";
import {
  checkAnswered,
  checkFailed,
  chooseOption,
  feeTypeable,
  initialCheckModel,
  resetCheck,
  startCheck,
  type CheckModel,
  type Step,
} from "./checkMachine";
import {
  applyPostalCodeAnswer,
  CEP_LENGTH_TEXT,
  CEP_NOT_FOUND_TEXT,
  postalCodeDigits,
  postalCodeFailure,
  readPostalCodeAnswer,
} from "./postalCodeLookup";
import { readPreviewReply } from "./previewReply";

const EMPTY_FIELDS: AddressFields = { street: "", number: "", neighborhood: "", postalCode: "" };
const QUIET_POSTAL_CODE: PostalCodeStatus = { message: "", retryOffered: false, running: false };

/**
 * The address block's state: the four texts, the check against the map and the CEP lookup.
 * Events read the latest values from refs, so a pick followed by a field leave in the same
 * tick sees the picked street. The fields change only through the operator's edits (which
 * reset the check) or through the block's own writes (which never do).
 */
export function useAddressCheck(host: AddressHost): AddressCheckHandle {
  const hostRef = useRef(host);
  useEffect(() => {
    hostRef.current = host;
  });

  const [fields, setFields] = useState<AddressFields>(EMPTY_FIELDS);
  const fieldsRef = useRef(fields);
  const [model, setModel] = useState<CheckModel>(initialCheckModel);
  const modelRef = useRef(model);
  const [postalCode, setPostalCode] = useState<PostalCodeStatus>(QUIET_POSTAL_CODE);
  const lookupRunning = useRef(false);

  const writeFields = useCallback((next: AddressFields) => {
    fieldsRef.current = next;
    setFields(next);
  }, []);

  const apply = useCallback((step: Step) => {
    modelRef.current = step.model;
    setModel(step.model);
    const { feeText, errorLine } = step.effects;
    if (feeText !== undefined) hostRef.current.setFeeText(feeText);
    if (errorLine !== undefined) hostRef.current.setErrorLine(errorLine);
  }, []);

  const check = useCallback(
    (streetOverride: string | null, forced: boolean) => {
      const current = fieldsRef.current;
      const started = startCheck(modelRef.current, {
        street: streetOverride ?? current.street,
        number: current.number,
        postalCode: current.postalCode,
        forced,
      });
      if (started === null) return;
      apply(started);
      api.post("/order/address-preview", started.body).then(
        (raw) => {
          apply(checkAnswered(modelRef.current, started.checkNumber, readPreviewReply(raw)));
        },
        (error: unknown) => {
          apply(checkFailed(modelRef.current, started.checkNumber, error));
        },
      );
    },
    [apply],
  );

  const edit = useCallback(
    (field: keyof AddressFields, text: string) => {
      writeFields({ ...fieldsRef.current, [field]: text });
      // The neighbourhood is read by the courier only; it takes no part in the check.
      if (field !== "neighborhood") apply(resetCheck(modelRef.current));
      if (field === "postalCode") {
        setPostalCode((status) => ({ ...status, message: "", retryOffered: false }));
      }
    },
    [apply, writeFields],
  );

  const leave = useCallback(() => {
    check(null, false);
  }, [check]);

  const checkNow = useCallback(() => {
    check(null, true);
  }, [check]);

  const choose = useCallback(
    (index: number) => {
      const choice = chooseOption(modelRef.current, fieldsRef.current, index);
      if (choice === null) return;
      writeFields(choice.fields);
      apply(choice);
    },
    [apply, writeFields],
  );

  const pickStreet = useCallback(
    (name: string) => {
      apply(resetCheck(modelRef.current));
      writeFields({ ...fieldsRef.current, street: name });
      if (fieldsRef.current.number.trim() === "") return false;
      check(name, true);
      return true;
    },
    [apply, check, writeFields],
  );

  const runLookup = useCallback(async () => {
    if (lookupRunning.current) return;
    const digits = postalCodeDigits(fieldsRef.current.postalCode);
    if (digits.length !== 8) {
      setPostalCode({ message: CEP_LENGTH_TEXT, retryOffered: false, running: false });
      return;
    }
    lookupRunning.current = true;
    setPostalCode({ message: "", retryOffered: false, running: true });
    let outcome: PostalCodeStatus = QUIET_POSTAL_CODE;
    try {
      const answer = readPostalCodeAnswer(
        await api.post("/order/postal-code-lookup", { postalCode: digits }),
      );
      if (!answer.found) {
        outcome = { ...QUIET_POSTAL_CODE, message: CEP_NOT_FOUND_TEXT };
      } else {
        const next = applyPostalCodeAnswer(fieldsRef.current, answer);
        writeFields(next);
        if (next.number.trim() !== "") check(next.street, true);
      }
    } catch (error) {
      outcome = { ...postalCodeFailure(error), running: false };
    } finally {
      lookupRunning.current = false;
      setPostalCode(outcome);
    }
  }, [check, writeFields]);

  const lookUpPostalCode = useCallback(() => {
    void runLookup();
  }, [runLookup]);

  const replaceAddress = useCallback(
    (next: AddressFields) => {
      writeFields(next);
      apply(resetCheck(modelRef.current));
      setPostalCode((status) => ({ ...status, message: "", retryOffered: false }));
      if (next.street.trim() !== "" && next.number.trim() !== "") check(null, true);
    },
    [apply, check, writeFields],
  );

  const chosen = model.chosenIndex === null ? null : (model.options[model.chosenIndex] ?? null);
  return {
    fields,
    state: model.state,
    chosen,
    feeTypeable: feeTypeable(model.state),
    replaceAddress,
    options: model.options,
    chosenIndex: model.chosenIndex,
    unavailableMessage: model.unavailableMessage,
    postalCode,
    edit,
    leave,
    checkNow,
    choose,
    pickStreet,
    lookUpPostalCode,
  };
}
