import { CourierContactCard } from "../delivery/contact/CourierContactCard";
import { DailyRateCard } from "../delivery/dailyRate/DailyRateCard";
import { DeliveryTimeCard } from "../delivery/deliveryTime/DeliveryTimeCard";
import { FeeBandsCard } from "../delivery/feeBands/FeeBandsCard";
import { RememberCustomersCard } from "../delivery/rememberCustomers/RememberCustomersCard";
import { SingleFeeCard } from "../delivery/singleFee/SingleFeeCard";
import type { SettingsLocks } from "./roleLocks";
import type { SettingsStore } from "./settingsData";

export interface DeliverySettingsProps {
  /** Null after a failed load: the cards that need the store stay out. */
  store: SettingsStore | null;
  locks: SettingsLocks;
  reload: () => void;
}

/** The store's delivery cards, in page order. */
export function DeliverySettings({ store, locks, reload }: DeliverySettingsProps) {
  return (
    <>
      {store !== null && <FeeBandsCard bands={store.deliveryRanges} locked={locks.feeBands} />}
      {store !== null && (
        <CourierContactCard contact={store.motoboyContact} locked={locks.courierContact} />
      )}
      <DeliveryTimeCard
        minutes={store?.defaultDeliveryMinutes ?? null}
        locked={locks.deliveryTime}
        onSaved={reload}
      />
      <SingleFeeCard on={store?.singleFeeForGroupedOrders ?? true} locked={locks.singleFee} />
      {store !== null && <DailyRateCard rate={store.defaultDailyRate} />}
      {store !== null && (
        <RememberCustomersCard on={store.rememberCustomers} locked={locks.rememberCustomers} />
      )}
    </>
  );
}
