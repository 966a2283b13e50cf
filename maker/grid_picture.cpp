// The drawing library (draw_plugin/), loaded when the first picture is
// drawn, from where the build leaves it or the packages install it.
#include "maker/grid_picture.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

#include "maker/draw_plugin/picture_abi.h"
#include "maker/program_folder.h"
#include "zerone/board_forms.h"

namespace maker {
namespace {

struct DrawLibrary {
  decltype(&zerone_draw_picture) draw = nullptr;
  decltype(&zerone_free_picture) free = nullptr;
  decltype(&zerone_release_drawing) release = nullptr;
  zerone::Error err;  // why it could not be loaded
};

DrawLibrary load() {
  DrawLibrary library;
  const std::optional<std::filesystem::path> folder = ProgramFolder();
  if (!folder) {
    library.err = zerone::NewError("cannot find the drawing library: the program's folder is unknown");
    return library;
  }
  const std::filesystem::path path = *folder / ZERONE_DRAW_LIBRARY_DIR / kDrawLibraryName;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    library.err = zerone::NewError(std::string("cannot load the drawing library: ") + dlerror());
    return library;
  }
  library.draw = reinterpret_cast<decltype(&zerone_draw_picture)>(dlsym(handle, "zerone_draw_picture"));
  library.free = reinterpret_cast<decltype(&zerone_free_picture)>(dlsym(handle, "zerone_free_picture"));
  library.release = reinterpret_cast<decltype(&zerone_release_drawing)>(dlsym(handle, "zerone_release_drawing"));
  if (!library.draw || !library.free || !library.release)
    library.err = zerone::NewError(path.string() + " is not zerone's drawing library");
  return library;
}

std::atomic<const DrawLibrary*> loaded{nullptr};  // once the first picture asked for it

// Loaded once, by whichever thread asks first, and kept to the end of the process.
const DrawLibrary& drawLibrary() {
  static const DrawLibrary library = load();
  static const bool noted = (loaded.store(&library), true);
  (void)noted;
  return library;
}

}  // namespace

zerone::Error DrawingReady() { return drawLibrary().err; }

std::pair<std::string, zerone::Error> DrawGridPicture(const zerone::Board& board, const PictureStyle& style) {
  const DrawLibrary& library = drawLibrary();
  if (library.err) return {{}, library.err};
  ZeronePicture picture;
  const std::string text = zerone::BoardText(board);
  const ZeronePictureStyle drawn = {static_cast<int>(style.format), style.cell, style.dpi, style.transparent ? 1 : 0,
                                    style.bilevel ? 1 : 0};
  library.draw(text.c_str(), &drawn, &picture);
  std::pair<std::string, zerone::Error> result;
  if (picture.error) result.second = zerone::NewError(picture.error);
  else result.first.assign(picture.bytes, picture.size);
  library.free(&picture);
  return result;
}

void ReleaseDrawingCaches() {
  // Nothing to free when nothing was drawn: the library was never loaded.
  if (const DrawLibrary* library = loaded.load(); library && !library->err) library->release();
}

}  // namespace maker
