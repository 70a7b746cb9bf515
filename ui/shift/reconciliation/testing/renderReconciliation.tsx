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
  connected: boolean;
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
      connected={props.connected}
      onClose={props.onClose}
    />
  );
}

/**
 * The dialog as the console opens it, with the dashboard's failure notice; its data comes from
 * recorded answers and every reload reads `shift.answers` again. Writes answer 204 unless the
 * handler says otherwise. It opens with the console's channel up unless `connected` is false;
 * `setConnected` drops or restores it.
 */
export async function renderReconciliation(
  answers: ShiftAnswers,
  handler?: FetchHandler,
  { connected = true }: { connected?: boolean } = {},
) {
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
  const tree = (up: boolean) => (
    <ConfirmProvider>
      <Console
        initial={initial}
        shift={shift}
        onReload={onReload}
        onClose={onClose}
        onPhotoGone={onPhotoGone}
        connected={up}
      />
    </ConfirmProvider>
  );
  const { rerender } = render(tree(connected));
  const setConnected = (up: boolean) => {
    rerender(tree(up));
  };
  const writes = () =>
    network.requests.map((request) => [request.method, request.path, request.body]);
  return { shift, reloads, onClose, onPhotoGone, network, writes, setConnected };
}
