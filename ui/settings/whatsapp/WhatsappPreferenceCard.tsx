import { useId } from "react";
import { useWhatsappTarget, whatsappTarget, type WhatsappTarget } from "../contact/whatsappTarget";
import "./whatsappPreference.css";

const CHOICES: { value: WhatsappTarget; label: string }[] = [
  { value: "web", label: "WhatsApp Web (navegador)" },
  { value: "desktop", label: "WhatsApp Desktop (programa)" },
];

/** Where phone numbers on the screens open their conversation; applies at once, kept on the device. */
export function WhatsappPreferenceCard() {
  const target = useWhatsappTarget();
  const titleId = useId();
  return (
    <section className="card" aria-labelledby={titleId}>
      {/* The card's title names the choice group as well, so it stands inside the group. */}
      <fieldset className="whatsapp-preference" aria-labelledby={titleId}>
        <h2 id={titleId} className="card__title">
          Abrir conversas do WhatsApp no
        </h2>
        {CHOICES.map((choice) => (
          <label key={choice.value} className="whatsapp-preference__choice">
            <input
              type="radio"
              name="whatsapp-target"
              value={choice.value}
              checked={target === choice.value}
              onChange={() => {
                whatsappTarget.set(choice.value);
              }}
            />
            {choice.label}
          </label>
        ))}
      </fieldset>
    </section>
  );
}
