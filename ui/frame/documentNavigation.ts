// Leaving the router: these load the document afresh (the shell answers every path with index.html).

export function loadDocumentAt(path: string): void {
  window.location.assign(path);
}

export function reloadDocument(): void {
  window.location.reload();
}
