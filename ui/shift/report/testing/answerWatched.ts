import { deferred, jsonResponse, type Deferred } from "../../../test/http";

/**
 * An answer whose handling can be awaited: once its body is read, what is left is promise
 * callbacks only, and they all run before the next task.
 */
export function answerWatched(body: unknown) {
  const response = jsonResponse(200, body);
  const read = response.text.bind(response);
  const bodyRead: Deferred<void> = deferred();
  response.text = async () => {
    const text = await read();
    bodyRead.resolve();
    return text;
  };
  const handled = bodyRead.promise.then(
    () =>
      new Promise<void>((resolve) => {
        setTimeout(resolve, 0);
      }),
  );
  return { response, handled };
}
