import { useEffect, useState } from "react";
import { api } from "../../service/api";
import { isRecord } from "../../service/responseBody";
import { roleLabel } from "../../service/roles";
import { currentRole, tokenSubject } from "../../service/session";

export interface Viewer {
  name: string | null;
  role: string | null;
  roleLabel: string | null;
}

/** The signed-in user from the store's accounts; the session's role when the entry has none. */
export function viewerFrom(users: unknown, subject: string | null, sessionRole: string | null) {
  const entry = Array.isArray(users)
    ? (users as unknown[]).find((user) => isRecord(user) && String(user.id) === subject)
    : undefined;
  const name = isRecord(entry) && typeof entry.name === "string" ? entry.name : null;
  const role = isRecord(entry) && typeof entry.role === "string" ? entry.role : sessionRole;
  return { name, role, roleLabel: roleLabel(role) };
}

export function useViewer(): Viewer {
  const [viewer, setViewer] = useState<Viewer>(() => viewerFrom(null, null, currentRole()));
  useEffect(() => {
    let current = true;
    const subject = tokenSubject();
    if (subject === null) return undefined;
    api.get("/user/store").then(
      (users) => {
        if (current) setViewer(viewerFrom(users, subject, currentRole()));
      },
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, []);
  return viewer;
}
