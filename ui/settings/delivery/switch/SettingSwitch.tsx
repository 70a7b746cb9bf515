export interface SettingSwitchProps {
  label: string;
  on: boolean;
  disabled: boolean;
  onFlip: () => void;
}

/** An on/off switch named by `label`, with "Ligado" or "Desligado" written beside it. */
export function SettingSwitch({ label, on, disabled, onFlip }: SettingSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      className="settings-switch"
      disabled={disabled}
      onClick={onFlip}
    >
      <span className="settings-switch__track" aria-hidden="true">
        <span className="settings-switch__thumb" />
      </span>
      <span aria-hidden="true">{on ? "Ligado" : "Desligado"}</span>
    </button>
  );
}
