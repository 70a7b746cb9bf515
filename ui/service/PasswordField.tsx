import { useState } from "react";
import { EyeIcon, EyeOffIcon } from "../frame/controls/icons";
import { IconButton } from "../frame/controls/IconButton";
import { TextInput, type TextInputProps } from "../frame/controls/TextInput";
import "./auth.css";

/** A password input, hidden by default, with a button that shows or hides what was typed. */
export function PasswordField({ className, ...inputProps }: Omit<TextInputProps, "type">) {
  const [shown, setShown] = useState(false);
  const toggleLabel = shown ? "Ocultar senha" : "Mostrar senha";
  return (
    <div className={className ? `password-field ${className}` : "password-field"}>
      <TextInput
        {...inputProps}
        type={shown ? "text" : "password"}
        className="password-field__input"
      />
      <span className="password-field__toggle">
        <IconButton
          label={toggleLabel}
          aria-pressed={shown}
          icon={shown ? <EyeOffIcon /> : <EyeIcon />}
          onClick={() => {
            setShown((current) => !current);
          }}
        />
      </span>
    </div>
  );
}
