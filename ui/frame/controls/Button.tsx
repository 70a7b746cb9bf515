import type { ButtonHTMLAttributes, ReactNode } from "react";
import { Spinner } from "./icons";
import "./controls.css";

export type ButtonVariant = "primary" | "secondary" | "outline" | "caution" | "danger" | "success";
export type ButtonSize = "medium" | "small";

export interface ButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "children"> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** Busy: the button cannot be pressed and shows a spinner in place of its icon. */
  loading?: boolean;
  icon?: ReactNode;
  fullWidth?: boolean;
  children?: ReactNode;
}

export function Button({
  variant = "primary",
  size = "medium",
  loading = false,
  disabled = false,
  icon,
  fullWidth = false,
  type = "button",
  className,
  children,
  ...rest
}: ButtonProps) {
  const classes = ["button", `button--${variant}`, `button--${size}`];
  if (loading) classes.push("button--loading");
  if (fullWidth) classes.push("button--full");
  if (className) classes.push(className);
  const leading = loading ? <Spinner size={size === "small" ? 14 : 16} /> : icon;
  return (
    <button
      {...rest}
      type={type}
      className={classes.join(" ")}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
    >
      {leading}
      {children !== undefined && <span className="button__label">{children}</span>}
    </button>
  );
}
