import { useState } from "react";
import { api } from "../../../service/api";
import { failureText } from "../failureText";
import type { CourierAccess } from "../useAccountsKeep";
import {
  accessAfterRegistration,
  courierFormError,
  EMPTY_COURIER_FORM,
  newCourierBody,
  REGISTER_FAILED_TEXT,
  type CourierFormValues,
} from "./courierForm";

export interface CourierRegistrationCallbacks {
  /** Hands the new courier's sign-in data to the access panel. */
  showAccess: (access: CourierAccess) => void;
  reload: () => void;
}

export function useCourierRegistration({ showAccess, reload }: CourierRegistrationCallbacks) {
  const [values, setValues] = useState<CourierFormValues>(EMPTY_COURIER_FORM);
  const [registering, setRegistering] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const edit = (field: keyof CourierFormValues) => (text: string) => {
    setValues((current) => ({ ...current, [field]: text }));
  };

  const register = async () => {
    if (registering) return;
    const refusal = courierFormError(values);
    setError(refusal);
    if (refusal !== null) return;
    setRegistering(true);
    try {
      const answer = await api.post("/motoboy", newCourierBody(values));
      // Kept by the page, so the panel is there again once the reload below is done.
      showAccess(accessAfterRegistration(answer, values));
      setValues(EMPTY_COURIER_FORM);
      setRegistering(false);
      reload();
    } catch (failure) {
      setError(failureText(failure, REGISTER_FAILED_TEXT));
      setRegistering(false);
    }
  };

  return { values, edit, registering, error, register };
}
