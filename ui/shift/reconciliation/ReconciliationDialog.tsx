import { useEffect, useMemo, useState } from "react";
import { OFFLINE_TEXT } from "../../dispatch/banners/bannerTexts";
import { PhotoViewer } from "../../dispatch/photos/PhotoViewer";
import type { PhotoViewerTarget } from "../../dispatch/photos/photoRequest";
import { problemPhotoOf } from "../../dispatch/problems/problemPhoto";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import type { ModalLook } from "../../frame/dialog/modalLooks";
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

const RECONCILIATION_LOOK: ModalLook = {
  panel: "recon-dialog",
  header: "recon-dialog__header",
  title: "recon-dialog__title",
  subtitle: "recon-dialog__subtitle",
  body: "recon-dialog__body",
  footer: "recon-dialog__footer",
};

/** "Conferência de valores": what each courier handed over, the fees and the failed deliveries. */
export function ReconciliationDialog(props: ReconciliationDialogProps) {
  const { data, gonePhotoIds, reload, onClose } = props;
  const inputs = useMemo(() => reconciliationInputs(data, gonePhotoIds), [data, gonePhotoIds]);
  const [photo, setPhoto] = useState<PhotoViewerTarget | null>(null);

  useEffect(() => {
    supportTrail.window("Conferência de valores");
  }, []);

  return (
    // A stray press outside keeps it open: the operator works through it for a while.
    <ModalFrame
      title="Conferência de valores"
      subtitle="Marque o que cada motoboy já repassou à loja."
      onClose={onClose}
      closeOnBackdrop={false}
      look={RECONCILIATION_LOOK}
      footer={<Button onClick={onClose}>Fechar</Button>}
      overlay={
        photo !== null && (
          <PhotoViewer
            target={photo}
            onClose={() => {
              setPhoto(null);
            }}
            onGone={props.onPhotoGone}
          />
        )
      }
    >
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
    </ModalFrame>
  );
}
