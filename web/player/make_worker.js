// The page's puzzle maker: the library's newPuzzle, answered by request number.
importScripts('zerone.js');
const library = createZerone();
self.onmessage = async ({ data: { id, request } }) => {
  try {
    self.postMessage({ id, made: (await library).newPuzzle(request) });
  } catch (error) {
    self.postMessage({ id, error: String(error?.message ?? error) });
  }
};
