/*
 * Draws a PDF through libharu from calls that place cells, text, lines and shapes, taking lengths
 * in the caller's unit from the top-left corner and turning them into points from the bottom-left
 * one. Drawing goes to the current page, so AddPage comes first; font, size and position are kept
 * here between calls. Errors, libharu's included, don't stop the caller: the first one is held and
 * Output returns it in place of the bytes. With compression on, a page is packed once the next is
 * begun or the document is rendered.
 */
#include "common/pdf_writer.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "zerone/log.h"

namespace common {

namespace {

// An inch is 72 points or 25.4 mm, so a millimetre is about 2.835 points and the 10 mm margin
// about 28.35.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kMarginMillimetres = 10;      // left, top and right
constexpr double kLineWidthMillimetres = 0.2;  // frame lines
// Sizes are upright, width first; the constructor swaps them for landscape.
constexpr double kA4WidthPoints = 595.28, kA4HeightPoints = 841.89;
constexpr double kLetterWidthPoints = 612, kLetterHeightPoints = 792;
constexpr double kA5WidthPoints = 419.53, kA5HeightPoints = 595.28;

}  // namespace

// libharu calls this in the middle of one of its own calls. It returns normally, so the failed
// call then hands back null or an error status, which the methods test for.
void recordHaruError(unsigned long code, unsigned long detail, void* writer) {
  static_cast<PdfWriter*>(writer)->fail(zerone::Sprintf("PDF writer error 0x%04lX (detail %lu)", code, detail));
}

PdfWriter::PdfWriter(const std::string& orientation, const std::string& unit, const std::string& pageSize,
                     const std::string& fontDirectory) {
  // libharu keeps this object's address for its error reports, so the writer must stay where it
  // was made; that is why copying is deleted.
  doc_ = HPDF_New(recordHaruError, this);
  if (!doc_) fail("could not create the PDF document");
  if (unit == "mm") scale_ = kPointsPerMillimetre;
  else if (unit != "pt") fail("unsupported unit: " + unit);
  const bool letter = pageSize == "Letter", a5 = pageSize == "A5";
  // An unknown page size falls back to A4 here, so the geometry stays defined even though the
  // failure is recorded below.
  double width = letter ? kLetterWidthPoints : a5 ? kA5WidthPoints : kA4WidthPoints;
  double height = letter ? kLetterHeightPoints : a5 ? kA5HeightPoints : kA4HeightPoints;
  // sscanf counts just the two numbers and not whether "mm" followed, hence the separate check of
  // the ending. "152.4x228.6mm" gives 432 by 648 points.
  if (double w = 0, h = 0; std::sscanf(pageSize.c_str(), "%lfx%lfmm", &w, &h) == 2 && pageSize.ends_with("mm") &&
                           w > 0 && h > 0) {
    width = w * kPointsPerMillimetre;
    height = h * kPointsPerMillimetre;
  } else if (pageSize != "A4" && !letter && !a5) {
    fail("unsupported page size: " + pageSize);
  }
  if (!fontDirectory.empty()) fail("font directories are not supported");
  const bool landscape = orientation == "L";
  if (!landscape && orientation != "P") fail("unsupported orientation: " + orientation);
  pageWidth_ = landscape ? height : width;
  pageHeight_ = landscape ? width : height;
  // Kept in units, unlike the page size: 10 in a document in millimetres, about 28.35 in one in
  // points.
  margin_ = kMarginMillimetres * kPointsPerMillimetre / scale_;
}

PdfWriter::~PdfWriter() {
  // Pages and fonts belong to the document and go with it, so page_ and font_ are not freed by
  // themselves.
  if (doc_) HPDF_Free(doc_);
}

// Later failures are often consequences of the first, so that one is kept.
void PdfWriter::fail(const std::string& message) {
  if (!error_) error_ = zerone::NewError(message);
}

// Works before the first page too: the font and size are remembered and AddPage applies them. An
// unsupported font leaves the previous font and size in force.
void PdfWriter::SetFont(const std::string& family, const std::string& style, double points) {
  if ((family != "Arial" && family != "Helvetica") || !style.empty()) {
    fail("unsupported font: " + family + " " + style);
    return;
  }
  if (doc_) font_ = HPDF_GetFont(doc_, "Helvetica", nullptr);
  fontPoints_ = points;
  // The size in units serves the baseline sums in CellFormat; 12 points are about 4.23 mm.
  fontSize_ = points / scale_;
  if (page_ && font_) HPDF_Page_SetFontAndSize(page_, font_, static_cast<HPDF_REAL>(fontPoints_));
}

void PdfWriter::AddPage() {
  if (!doc_) return;
  // Must come before page_ changes, since it packs the page that page_ still points to.
  compressPage();
  page_ = HPDF_AddPage(doc_);
  if (!page_) return;
  HPDF_Page_SetWidth(page_, static_cast<HPDF_REAL>(pageWidth_));
  HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(pageHeight_));
  if (trimBoxes_) {
    // libharu 2.3 has no call for the page's other boxes: its own
    // dictionary calls add them, as it adds the MediaBox.
    const HPDF_Box box = {0, 0, static_cast<HPDF_REAL>(pageWidth_), static_cast<HPDF_REAL>(pageHeight_)};
    // Each name gets an array of its own, because a dictionary frees the objects put in it and a
    // shared one would be freed twice.
    for (const char* name : {"TrimBox", "BleedBox"}) HPDF_Dict_Add(page_, name, HPDF_Box_Array_New(page_->mmgr, box));
  }
  HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(kLineWidthMillimetres * kPointsPerMillimetre));
  // A PDF page starts with a fresh graphics state, so the font has to be set again on each one.
  if (font_) HPDF_Page_SetFontAndSize(page_, font_, static_cast<HPDF_REAL>(fontPoints_));
  x_ = margin_;
  y_ = margin_;
}

// Draws the cell at the current position and then moves it. Borders take the line width now set on
// the page, which is AddPage's 0.2 mm until Line or Polygon changes it.
void PdfWriter::CellFormat(double w, double h, const std::string& text, const std::string& border, int ln,
                           const std::string& align, bool fill, int link) {
  if (fill || link != 0) fail("cell fill and links are not supported");
  if (!page_) {
    fail("no page to draw on");
    return;
  }
  auto stroke = [&](double x0, double y0, double x1, double y1) {
    HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(toPointsX(x0)), static_cast<HPDF_REAL>(toPointsY(y0)));
    HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(toPointsX(x1)), static_cast<HPDF_REAL>(toPointsY(y1)));
    HPDF_Page_Stroke(page_);
  };
  if (border.find('T') != std::string::npos) stroke(x_, y_, x_ + w, y_);
  if (border.find('L') != std::string::npos) stroke(x_, y_, x_, y_ + h);
  if (border.find('B') != std::string::npos) stroke(x_, y_ + h, x_ + w, y_ + h);
  if (border.find('R') != std::string::npos) stroke(x_ + w, y_, x_ + w, y_ + h);

  if (!text.empty() && font_) {
    const double textWidth = HPDF_Page_TextWidth(page_, text.c_str()) / scale_;
    // A tenth of the 10 mm margin, so 1 mm in either unit.
    const double cellMargin = margin_ / 10;  // keeps left or right aligned text off the edge
    double dx = cellMargin;
    // In a cell 10 wide, text 2.4 wide starts at 3.8. Text wider than the cell gives a negative
    // offset and sticks out equally on both sides.
    if (align.find('C') != std::string::npos) dx = (w - textWidth) / 2;
    else if (align.find('R') != std::string::npos) dx = w - cellMargin - textWidth;
    // Baseline: about 0.3 of the font size below the middle centres digits.
    double baseline = y_ + h / 2 + 0.3 * fontSize_;
    // Without T or B the middle holds. With 12 point text in a cell 10 mm high, the baseline is 5
    // + 1.27 = 6.27 mm below the top for the middle, 4.23 for T and 8.73 for B.
    if (align.find('T') != std::string::npos) baseline = y_ + fontSize_;
    else if (align.find('B') != std::string::npos) baseline = y_ + h - 0.3 * fontSize_;
    HPDF_Page_BeginText(page_);
    HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(toPointsX(x_ + dx)), static_cast<HPDF_REAL>(toPointsY(baseline)),
                      text.c_str());
    HPDF_Page_EndText(page_);
  }

  lastHeight_ = h;
  // Any value but 0 moves down, and 1 alone also returns to the margin; otherwise x stays, so
  // cells stack in a column.
  if (ln == 0) {
    x_ += w;
  } else {
    y_ += h;
    if (ln == 1) x_ = margin_;
  }
}

void PdfWriter::Ln(double h) {
  x_ = margin_;
  // Before any cell is drawn the last height is 0, so a negative h then moves back to the margin
  // without going down.
  y_ += h < 0 ? lastHeight_ : h;
}

void PdfWriter::EmbedFont(const std::string& fileName) {
  if (!doc_) return;
  // A failed load has already put libharu's code into error_ through the handler. This tells
  // whether that code may be replaced by the clearer message below, or an older failure must
  // stand.
  const bool failedBefore = error_ != nullptr;
  const char* name = HPDF_LoadTTFontFromFile(doc_, fileName.c_str(), HPDF_TRUE);
  if (!name) {
    // Named for the user, not by libharu's code for the fault.
    if (!failedBefore) error_ = zerone::NewError("could not load the font " + fileName + ": not a TrueType font file");
    return;
  }
  // Text in UTF-8, any character the font has; the document's information
  // in the same encoding, which libharu writes as UTF-16 where it is not ASCII.
  HPDF_UseUTFEncodings(doc_);
  // Set before SetInfo is called with text beyond ASCII, since libharu encodes that text with the
  // encoder current at the time.
  HPDF_SetCurrentEncoder(doc_, "UTF-8");
  font_ = HPDF_GetFont(doc_, name, "UTF-8");
  if (font_) replaceToUnicode();
  // The size is the one last set by SetFont or SetFontSize; embedding a font does not choose one.
  if (page_ && font_) HPDF_Page_SetFontAndSize(page_, font_, static_cast<HPDF_REAL>(fontPoints_));
}

void PdfWriter::replaceToUnicode() {
  // libharu 2.3 writes a map with no mappings, which readers warn of and
  // copy text from by guesswork. The font's codes are the characters'
  // UTF-16 units, so the map is the identity, in ranges of one high byte
  // (as CMaps ask), a hundred to a block, the surrogates left out.
  std::vector<int> highs;
  // Leaves 256 - 8 = 248 high bytes, which the loop below cuts into blocks of 100, 100 and 48.
  for (int high = 0; high < 256; ++high)
    if (high < 0xd8 || high > 0xdf) highs.push_back(high);
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  for (std::size_t at = 0; at < highs.size(); at += 100) {
    const std::size_t end = std::min(highs.size(), at + 100);
    // A block states its number of ranges before listing them, so the count comes from the same
    // bounds as the inner loop.
    map += std::to_string(end - at) + " beginbfrange\n";
    for (std::size_t k = at; k < end; ++k) {
      char range[40];
      // High byte 04 gives "<0400> <04FF> <0400>": codes 0400 to 04FF stand for the characters of
      // the same numbers. A line is 21 characters, well within the buffer.
      std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", highs[k], highs[k], highs[k]);
      map += range;
    }
    map += "endbfrange\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  // Made with the cross-reference table because a PDF stream has to be an indirect object.
  HPDF_Dict stream = HPDF_DictStream_New(doc_->mmgr, doc_->xref);
  if (!stream) return;
  stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
  HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE*>(map.data()), static_cast<HPDF_UINT>(map.size()));
  // Adding under a key that is already there replaces its value, which is how the empty map goes.
  HPDF_Dict_Add(font_, "ToUnicode", stream);
}

void PdfWriter::SetFontSize(double points) {
  fontPoints_ = points;
  fontSize_ = points / scale_;
  if (page_ && font_) HPDF_Page_SetFontAndSize(page_, font_, static_cast<HPDF_REAL>(fontPoints_));
}

void PdfWriter::Line(double x0, double y0, double x1, double y1, double width) {
  if (!page_) {
    fail("no page to draw on");
    return;
  }
  // The width stays set on the page after the call, so cell borders drawn later take it too.
  HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(width * scale_));
  HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(toPointsX(x0)), static_cast<HPDF_REAL>(toPointsY(y0)));
  HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(toPointsX(x1)), static_cast<HPDF_REAL>(toPointsY(y1)));
  HPDF_Page_Stroke(page_);
}

// Does not use or move the cell position. For text 30 wide at x 100, "C" starts at 85 and "R" at
// 70; other values start at x itself.
void PdfWriter::Text(double x, double y, const std::string& text, const std::string& align) {
  if (!page_ || !font_) {
    fail("no page or font to write with");
    return;
  }
  const double width = HPDF_Page_TextWidth(page_, text.c_str()) / scale_;
  const double left = align == "C" ? x - width / 2 : align == "R" ? x - width : x;
  HPDF_Page_BeginText(page_);
  HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(toPointsX(left)), static_cast<HPDF_REAL>(toPointsY(y)), text.c_str());
  HPDF_Page_EndText(page_);
}

double PdfWriter::TextWidth(const std::string& text) const {
  // libharu measures with the page's current font, so layout sums need a page and a font first;
  // without them the answer is 0 and no failure is recorded.
  if (!page_ || !font_) return 0;
  return HPDF_Page_TextWidth(page_, text.c_str()) / scale_;
}

void PdfWriter::Polygon(const std::vector<std::pair<double, double>>& points, bool filled, double width) {
  if (!page_ || points.empty()) {
    fail("no page to draw on");
    return;
  }
  HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(width * scale_));
  // Round corners: a mitred sharp corner reaches three line widths past
  // its point, out of the place it was given.
  HPDF_Page_SetLineJoin(page_, HPDF_ROUND_JOIN);
  HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(toPointsX(points[0].first)), static_cast<HPDF_REAL>(toPointsY(points[0].second)));
  for (std::size_t k = 1; k < points.size(); ++k)
    HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(toPointsX(points[k].first)),
                     static_cast<HPDF_REAL>(toPointsY(points[k].second)));
  // Both ways close the path back to the first point. Filling also strokes the outline, so the
  // shape reaches half of `width` beyond its points.
  if (filled) HPDF_Page_ClosePathFillStroke(page_);
  else HPDF_Page_ClosePathStroke(page_);
  // Back to the PDF default, so that later drawing keeps square corners.
  HPDF_Page_SetLineJoin(page_, HPDF_MITER_JOIN);
}

void PdfWriter::Clear(double x, double y, double w, double h) {
  if (!page_) {
    fail("no page to draw on");
    return;
  }
  HPDF_Page_SetGrayFill(page_, 1);
  // A PDF rectangle is given by its lower left corner, which lies at y + h when counting from the
  // top. On A4 in millimetres, y 10 and h 20 put it at 841.89 - 85.04 = 756.85 points.
  HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(toPointsX(x)), static_cast<HPDF_REAL>(toPointsY(y + h)),
                      static_cast<HPDF_REAL>(w * scale_), static_cast<HPDF_REAL>(h * scale_));
  HPDF_Page_Fill(page_);
  // Text and filled polygons use the fill colour as well, and would come out white if it were not
  // set back to black.
  HPDF_Page_SetGrayFill(page_, 0);
}

void PdfWriter::SetInfo(const std::string& title, const std::string& author, const std::string& subject,
                        const std::string& keywords, const std::string& creator) {
  if (!doc_) return;
  const std::pair<HPDF_InfoType, const std::string*> fields[] = {
      {HPDF_INFO_TITLE, &title}, {HPDF_INFO_AUTHOR, &author}, {HPDF_INFO_SUBJECT, &subject},
      {HPDF_INFO_KEYWORDS, &keywords}, {HPDF_INFO_CREATOR, &creator}};
  for (const auto& [type, text] : fields)
    if (!text->empty()) HPDF_SetInfoAttr(doc_, type, text->c_str());
}

// Adds the declaring entries alone. Embedding a font and marking the trim boxes remain separate
// calls for the caller to make.
void PdfWriter::DeclarePdfX() {
  if (!doc_) return;
  HPDF_MMgr mmgr = doc_->mmgr;
  HPDF_Dict intent = HPDF_Dict_New(mmgr);
  HPDF_Dict_AddName(intent, "Type", "OutputIntent");
  HPDF_Dict_AddName(intent, "S", "GTS_PDFX");
  HPDF_Dict_Add(intent, "OutputConditionIdentifier", HPDF_String_New(mmgr, "CGATS TR 001", nullptr));
  HPDF_Dict_Add(intent, "OutputCondition", HPDF_String_New(mmgr, "SWOP (Publication) Grade 1 Paper", nullptr));
  HPDF_Dict_Add(intent, "RegistryName", HPDF_String_New(mmgr, "http://www.color.org", nullptr));
  HPDF_Array intents = HPDF_Array_New(mmgr);
  HPDF_Array_Add(intents, intent);
  HPDF_Dict_Add(doc_->catalog, "OutputIntents", intents);

  std::time_t now = std::time(nullptr);
  // Read as decimal seconds since 1970; an empty variable counts as unset.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
    now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
  std::tm utc{};
  gmtime_r(&now, &utc);
  // tm counts years from 1900 and months from 0. The time is UTC, as the 'Z' says, so the
  // machine's time zone does not alter the file: 86400 gives 2 January 1970, 00:00:00.
  HPDF_Date date = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, 'Z', 0, 0};
  HPDF_SetInfoDateAttr(doc_, HPDF_INFO_CREATION_DATE, date);
  HPDF_SetInfoDateAttr(doc_, HPDF_INFO_MOD_DATE, date);
  if (HPDF_Dict info = doc_->info) {
    // ASCII as written: libharu would write its own attributes as UTF-16.
    HPDF_Dict_Add(info, "GTS_PDFXVersion", HPDF_String_New(mmgr, "PDF/X-1:2001", nullptr));
    HPDF_Dict_Add(info, "GTS_PDFXConformance", HPDF_String_New(mmgr, "PDF/X-1a:2001", nullptr));
    HPDF_Dict_AddName(info, "Trapped", "False");
  }
  // The ID's two halves alike, as for a file written once: a digest of
  // its time, which is all that tells two books of one catalogue apart.
  unsigned char id[16];
  std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(now);
  for (unsigned char& byte : id) {
    // Multiplying carries changes only towards the high bits, so the shift first brings high bits
    // back down. The top byte, the best mixed, is taken each round; overflow wraps, as unsigned
    // arithmetic defines. The same time gives the same ID.
    h = (h ^ (h >> 29)) * 1099511628211ull;
    byte = static_cast<unsigned char>(h >> 56);
  }
  HPDF_Array ids = HPDF_Array_New(mmgr);
  // Two objects with equal bytes, as the array owns and frees each of its entries.
  HPDF_Array_Add(ids, HPDF_Binary_New(mmgr, id, sizeof id));
  HPDF_Array_Add(ids, HPDF_Binary_New(mmgr, id, sizeof id));
  HPDF_Dict_Add(doc_->trailer, "ID", ids);
}

// Call before the first page is finished: compressPage handles the current page and does not go
// back to earlier ones.
void PdfWriter::Compress() {
  if (doc_) HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
  compress_ = true;
}

// Runs when a page is complete, from AddPage for the one before and from Output for the last.
// Nothing may be drawn on the page afterwards, since plain drawing operators would land behind
// packed data.
void PdfWriter::compressPage() {
  // libharu keeps every page's drawing as drawn until the document is
  // written (a book of 100,000 puzzles held a gigabyte): a finished page's
  // is compressed at once and written as it stands.
  if (!compress_ || !page_ || error_) return;
  HPDF_Dict contents = static_cast<HPDF_PageAttr>(page_->attr)->contents;
  HPDF_Stream stream = contents->stream;
  std::string drawn;
  // libharu holds a memory stream in separate chunks, which are joined here to be packed as one.
  for (HPDF_UINT k = 0; k < HPDF_MemStream_GetBufCount(stream); ++k) {
    HPDF_UINT length = 0;
    const HPDF_BYTE* bytes = HPDF_MemStream_GetBufPtr(stream, k, &length);
    drawn.append(reinterpret_cast<const char*>(bytes), length);
  }
  // The worst case for this input, so compress2 cannot run out of room; it then sets size to the
  // bytes really used.
  uLongf size = compressBound(static_cast<uLong>(drawn.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(drawn.data()),
                static_cast<uLong>(drawn.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    fail("could not compress a page");
    return;
  }
  // In a stream of its size: libharu's own grows by 4 KiB, twice what a
  // page of a book takes.
  HPDF_Stream fitted = HPDF_MemStream_New(doc_->mmgr, static_cast<HPDF_UINT>(std::max<uLongf>(size, 1)));
  if (!fitted || HPDF_Stream_Write(fitted, reinterpret_cast<const HPDF_BYTE*>(packed.data()),
                                   static_cast<HPDF_UINT>(size)) != HPDF_OK) {
    fail("could not keep a page");
    return;
  }
  // The old stream goes only once the new one is filled, so a failure above leaves the page as
  // drawn. Contents and page attributes both point to the stream, and both must be changed or one
  // would keep a freed pointer.
  HPDF_Stream_Free(stream);
  contents->stream = fitted;
  static_cast<HPDF_PageAttr>(page_->attr)->stream = fitted;
  // Written as it stands; libharu drops a Filter entry of a stream it
  // does not filter itself, so the dictionary's own writer names it.
  contents->filter = HPDF_STREAM_FILTER_NONE;
  contents->write_fn = [](HPDF_Dict, HPDF_Stream out) { return HPDF_Stream_WriteStr(out, "/Filter /FlateDecode\012"); };
}

// Call it last: it packs the current page and renders the whole document in memory before copying
// it out.
std::pair<std::string, zerone::Error> PdfWriter::Output() {
  compressPage();
  if (!error_ && doc_ && HPDF_SaveToStream(doc_) != HPDF_OK) fail("could not render the PDF document");
  // Also covers a document that could not be created, which the constructor recorded, so doc_ is
  // not null below.
  if (error_) return {"", error_};

  std::string bytes(HPDF_GetStreamSize(doc_), '\0');
  HPDF_UINT32 length = static_cast<HPDF_UINT32>(bytes.size());
  // Reading the whole stream may report its end as well as success.
  const HPDF_STATUS read = HPDF_ReadFromStream(doc_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &length);
  // The size query and the read can report through the handler too, so the error is looked at
  // again.
  if (error_) return {"", error_};
  // A short read counts as a failure, so a cut-off document is not handed out as a whole one.
  if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || length != bytes.size() || bytes.empty())
    return {"", zerone::NewError("could not read back the rendered PDF document")};
  return {std::move(bytes), nullptr};
}

}  // namespace common
