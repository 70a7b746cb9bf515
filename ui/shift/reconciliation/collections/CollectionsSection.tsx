import type { CourierCollection } from "./courierCollections";
import { CourierCollectionCard } from "./CourierCollectionCard";
import { useCollectedMarks } from "./useCollectedMarks";

export interface CollectionsSectionProps {
  collections: CourierCollection[];
  reload: () => Promise<void>;
  showFailureNotice: (title: string, error: unknown) => Promise<void>;
}

/** What each courier collected and whether he already handed it over. */
export function CollectionsSection({
  collections,
  reload,
  showFailureNotice,
}: CollectionsSectionProps) {
  const marks = useCollectedMarks(reload, showFailureNotice);
  if (collections.length === 0) {
    return <p className="recon-section__text">Nenhum valor a receber neste turno.</p>;
  }
  return (
    <section className="recon-section">
      {collections.map((courier) => (
        <CourierCollectionCard
          key={courier.motoboyId}
          courier={courier}
          saving={marks.saving}
          onMark={marks.mark}
        />
      ))}
    </section>
  );
}
