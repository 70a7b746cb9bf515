import { useWhatsappTarget, whatsappTarget, type WhatsappTarget } from "../contact/whatsappTarget";
import "./whatsappPreference.css";

const CHOICES: { value: WhatsappTarget; label: string }[] = [
  { value: "web", label: "WhatsApp Web (navegador)" },
  { value: "desktop", label: "WhatsApp Desktop (programa)" },
];

/** Where phone numbers on the screens open their conversation; applies at once, kept on the device. */
export function WhatsappPreferenceCard() {
  const target = useWhatsappTarget();
  return (
    <section className="settings-card">
      <fieldset className="whatsapp-preference">
        <legend className="settings-card__title whatsapp-preference__legend">
          Abrir conversas do WhatsApp no
        </legend>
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
