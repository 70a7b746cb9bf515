import type { InputHTMLAttributes, Ref } from "react";
import "./controls.css";

export interface TextInputProps extends InputHTMLAttributes<HTMLInputElement> {
  ref?: Ref<HTMLInputElement>;
}

export function TextInput({ className, type = "text", ...rest }: TextInputProps) {
  return (
    <input {...rest} type={type} className={className ? `text-input ${className}` : "text-input"} />
  );
}
