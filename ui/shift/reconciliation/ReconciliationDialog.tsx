import { useEffect, useId, useMemo, useRef, useState } from "react";
import { OFFLINE_TEXT } from "../../dispatch/banners/bannerTexts";
import { PhotoViewer } from "../../dispatch/photos/PhotoViewer";
import type { PhotoViewerTarget } from "../../dispatch/photos/photoRequest";
import { problemPhotoOf } from "../../dispatch/problems/problemPhoto";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import { CancellationsSection } from "./cancellations/CancellationsSection";
import { CollectionsSection } from "./collections/CollectionsSection";
import { ReconciliationConnection } from "./connection";
import { MissingFeesSection } from "./fees/MissingFeesSection";
import { StoreSetFeesSection } from "./fees/StoreSetFeesSection";
import { ProblemsSection } from "./problems/ProblemsSection";
import { reconciliationInputs, type ReconciliationData } from "./reconciliationInputs";
import "./reconciliation.css";

export interface ReconciliationDialogProps {
  shiftId: string;
  /** The dashboard's data; every list is rebuilt from it after each reload. */
  data: ReconciliationData;
  /** Reloads the dashboard's data; every decision recorded here is followed by one. */
  reload: () => Promise<void>;
  /** The dashboard's failure notice (it reloads, then tells the operator). */
  showFailureNotice: (title: string, error: unknown) => Promise<void>;
  /** Problem photos the viewer found deleted, shared with the rest of the console. */
  gonePhotoIds: ReadonlySet<string>;
  onPhotoGone: (problemId: string) => void;
  /** The console's real-time channel is up; without it nothing here is recorded. */
  connected: boolean;
  onClose: () => void;
}

/** Whether this element is the modal drawn last, so a notice or the photo above takes Escape. */
function isTopmost(element: Element | null): boolean {
  const modals = document.querySelectorAll('[aria-modal="true"]');
  return element !== null && modals[modals.length - 1] === element;
}

/** "Conferência de valores": what each courier handed over, the fees and the failed deliveries. */
export function ReconciliationDialog(props: ReconciliationDialogProps) {
  const { data, gonePhotoIds, reload, onClose } = props;
  const titleId = useId();
  const dialog = useRef<HTMLDivElement>(null);
  const inputs = useMemo(() => reconciliationInputs(data, gonePhotoIds), [data, gonePhotoIds]);
  const [photo, setPhoto] = useState<PhotoViewerTarget | null>(null);

  useEffect(() => {
    supportTrail.window("Conferência de valores");
  }, []);

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || !isTopmost(dialog.current)) return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [onClose]);

  return (
    <div className="recon-scrim">
      <div
        ref={dialog}
        className="recon-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
      >
        <header className="recon-dialog__header">
          <h2 id={titleId} className="recon-dialog__title">
            Conferência de valores
          </h2>
          <p className="recon-dialog__subtitle">Marque o que cada motoboy já repassou à loja.</p>
        </header>
        <div className="recon-dialog__body">
          {!props.connected && (
            <p className="recon-offline" role="status">
              {OFFLINE_TEXT}
            </p>
          )}
          <ReconciliationConnection value={props.connected}>
            <MissingFeesSection entries={inputs.missingFees} reload={reload} />
            <StoreSetFeesSection entries={inputs.storeSetFees} reload={reload} />
            <CollectionsSection
              collections={inputs.collections}
              reload={reload}
              showFailureNotice={props.showFailureNotice}
            />
            <CancellationsSection
              shiftId={props.shiftId}
              entries={inputs.pendingCancellations}
              reload={reload}
              showFailureNotice={props.showFailureNotice}
            />
            <ProblemsSection
              problems={inputs.returnedProblems}
              reload={reload}
              onOpenPhoto={(problem) => {
                setPhoto(problemPhotoOf(problem));
              }}
            />
          </ReconciliationConnection>
        </div>
        <footer className="recon-dialog__footer">
          <Button onClick={onClose}>Fechar</Button>
        </footer>
      </div>
      {photo !== null && (
        <PhotoViewer
          target={photo}
          onClose={() => {
            setPhoto(null);
          }}
          onGone={props.onPhotoGone}
        />
      )}
    </div>
  );
}
