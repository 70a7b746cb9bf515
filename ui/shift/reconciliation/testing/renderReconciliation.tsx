import { render } from "@testing-library/react";
import { useCallback, useState } from "react";
import { vi } from "vitest";
import type { DashboardData } from "../../../dispatch/data/dashboardData";
import { useFailureNotice } from "../../../dispatch/console/useFailureNotice";
import { ConfirmProvider } from "../../../frame/confirm/ConfirmProvider";
import { jsonResponse, stubFetch, type FetchHandler } from "../../../test/http";
import { ReconciliationDialog } from "../ReconciliationDialog";
import type { ShiftAnswers } from "./playReconciliationEvening";
import { dashboardDataOf } from "./reconciliationFixtures";

/** What the service holds: the answers the next dashboard reload reads. */
export interface FakeShift {
  answers: ShiftAnswers;
}

function Console(props: {
  initial: DashboardData;
  shift: FakeShift;
  onReload: () => void;
  onClose: () => void;
  onPhotoGone: (id: string) => void;
}) {
  const { shift, onReload } = props;
  const [data, setData] = useState(props.initial);
  const reload = useCallback(async () => {
    onReload();
    setData(await dashboardDataOf(shift.answers));
  }, [shift, onReload]);
  const showFailureNotice = useFailureNotice(reload);
  return (
    <ReconciliationDialog
      shiftId={shift.answers.shiftId}
      data={data}
      reload={reload}
      showFailureNotice={showFailureNotice}
      gonePhotoIds={new Set()}
      onPhotoGone={props.onPhotoGone}
      onClose={props.onClose}
    />
  );
}

/**
 * The dialog as the console opens it, with the dashboard's failure notice; its data comes from
 * recorded answers and every reload reads `shift.answers` again. Writes answer 204 unless the
 * handler says otherwise.
 */
export async function renderReconciliation(answers: ShiftAnswers, handler?: FetchHandler) {
  const shift: FakeShift = { answers };
  const onReload = vi.fn();
  const reloads = {
    get count() {
      return onReload.mock.calls.length;
    },
  };
  const onClose = vi.fn();
  const onPhotoGone = vi.fn();
  const network = stubFetch(handler ?? (() => jsonResponse(204)));
  const initial = await dashboardDataOf(answers);
  render(
    <ConfirmProvider>
      <Console
        initial={initial}
        shift={shift}
        onReload={onReload}
        onClose={onClose}
        onPhotoGone={onPhotoGone}
      />
    </ConfirmProvider>,
  );
  const writes = () =>
    network.requests.map((request) => [request.method, request.path, request.body]);
  return { shift, reloads, onClose, onPhotoGone, network, writes };
}
