import { useCallback, useId, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { ChangePasswordDialog } from "./ChangePasswordDialog";

/** The signed-in user's own password, changed through its dialog. */
export function PasswordCard() {
  const [open, setOpen] = useState(false);
  const titleId = useId();
  const close = useCallback(() => {
    setOpen(false);
  }, []);
  return (
    <>
      <section className="card" aria-labelledby={titleId}>
        <div className="card__header">
          <h2 id={titleId} className="card__title">
            Minha senha
          </h2>
          <Button
            variant="secondary"
            size="small"
            onClick={() => {
              setOpen(true);
            }}
          >
            Alterar senha
          </Button>
        </div>
      </section>
      {open && <ChangePasswordDialog onClose={close} />}
    </>
  );
}
