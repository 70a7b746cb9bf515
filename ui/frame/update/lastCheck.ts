// What the last update check found, and how the version label's tooltip tells it.

export type LastCheckResult =
  | { kind: "none" }
  | { kind: "found" }
  | { kind: "checkFailed"; sentence: string }
  | { kind: "installFailed"; sentence: string };

export interface LastCheck {
  time: Date;
  result: LastCheckResult;
}

function hourAndMinute(time: Date): string {
  const twoDigits = (value: number) => String(value).padStart(2, "0");
  return `${twoDigits(time.getHours())}:${twoDigits(time.getMinutes())}`;
}

/** The version label's tooltip; null before any check. */
export function versionDetailText(lastCheck: LastCheck | null): string | null {
  if (lastCheck === null) return null;
  const time = hourAndMinute(lastCheck.time);
  const { result } = lastCheck;
  switch (result.kind) {
    case "none":
      return `Versão mais recente instalada. Última verificação às ${time}.`;
    case "found":
      return `Nova versão disponível em “Atualizar agora”. Última verificação às ${time}.`;
    case "installFailed":
      return `Não foi possível instalar a nova versão encontrada às ${time}. ${result.sentence}`;
    case "checkFailed":
      return `Não foi possível verificar atualizações às ${time}. ${result.sentence}`;
  }
}
