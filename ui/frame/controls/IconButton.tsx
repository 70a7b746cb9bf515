import type { ButtonHTMLAttributes, ReactNode } from "react";
import { Tooltip } from "./Tooltip";
import "./controls.css";

export interface IconButtonProps extends Omit<
  ButtonHTMLAttributes<HTMLButtonElement>,
  "children" | "aria-label"
> {
  /** Accessible name and tooltip. */
  label: string;
  icon: ReactNode;
  /** "header" is the larger square of the dashboard header's navigation icons. */
  size?: "normal" | "header";
  tooltipDetail?: string;
}

export function IconButton({
  label,
  icon,
  size = "normal",
  tooltipDetail,
  type = "button",
  className,
  ...rest
}: IconButtonProps) {
  const classes = ["icon-button", `icon-button--${size}`];
  if (className) classes.push(className);
  return (
    <Tooltip label={label} detail={tooltipDetail}>
      <button {...rest} type={type} aria-label={label} className={classes.join(" ")}>
        {icon}
      </button>
    </Tooltip>
  );
}
