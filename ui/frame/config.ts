// Build settings, fixed when the UI is built (never user options).

function setting(value: string | undefined, fallback: string): string {
  const trimmed = value?.trim() ?? "";
  return trimmed === "" ? fallback : trimmed;
}

export interface BuildSettings {
  /** Scheme and host of the service API; request paths are appended to it unchanged. */
  apiBaseUrl: string;
  /** Raster tile address template of the delivery map ({s}, {z}, {x}, {y} filled in by the map). */
  mapTileUrl: string;
  privacyPolicyUrl: string;
  supportEmail: string;
  supportPhone: string;
  supportWhatsapp: string;
  /** Scheme and host of WhatsApp Web; conversations open at its `/send` page. */
  whatsappWebUrl: string;
  /** Where couriers open their own app; handed to a courier with the access data. */
  courierAppUrl: string;
  /** Who answers data-protection requests, named in the data-use terms. */
  dataProtectionOfficer: string;
  dataProtectionEmail: string;
  /** The commit this build came from (empty when unknown); sent with feedback reports. */
  buildCommit: string;
}

export const buildSettings: BuildSettings = {
  apiBaseUrl: setting(import.meta.env.VITE_API_BASE_URL, "http://127.0.0.1:8787").replace(
    /\/+$/,
    "",
  ),
  mapTileUrl: setting(
    import.meta.env.VITE_MAP_TILE_URL,
    "https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png",
  ),
  privacyPolicyUrl: setting(
    import.meta.env.VITE_PRIVACY_POLICY_URL,
    "https://zumbra.app/privacidade",
  ),
  supportEmail: setting(import.meta.env.VITE_SUPPORT_EMAIL, "suporte@zumbra.app"),
  supportPhone: setting(import.meta.env.VITE_SUPPORT_PHONE, ""),
  supportWhatsapp: setting(import.meta.env.VITE_SUPPORT_WHATSAPP, ""),
  whatsappWebUrl: setting(
    import.meta.env.VITE_WHATSAPP_WEB_URL,
    "https://web.whatsapp.com",
  ).replace(/\/+$/, ""),
  courierAppUrl: setting(import.meta.env.VITE_COURIER_APP_URL, "https://motoboy.zumbra.app"),
  dataProtectionOfficer: setting(
    import.meta.env.VITE_DATA_PROTECTION_OFFICER,
    "Encarregado de dados do Zumbra",
  ),
  dataProtectionEmail: setting(
    import.meta.env.VITE_DATA_PROTECTION_EMAIL,
    "privacidade@zumbra.app",
  ),
  buildCommit: setting(import.meta.env.VITE_BUILD_COMMIT, ""),
};
