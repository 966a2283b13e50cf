// A small PDF document writer, drawn through libharu: one text cell at a time
// at a moving position, lengths in the document's unit from the top-left
// corner of the page. Failures are collected and reported once, when the
// document is rendered (Output).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "zerone/error.h"

typedef struct _HPDF_Doc_Rec* HPDF_Doc;
typedef struct _HPDF_Dict_Rec* HPDF_Page;
typedef struct _HPDF_Dict_Rec* HPDF_Font;

namespace common {

class PdfWriter {
 public:
  // orientation "P" or "L"; unit "mm" or "pt"; page size "A4", "A5",
  // "Letter", or any width and height in millimetres ("152.4x228.6mm");
  // no font directory is supported: fonts are the standard ones or a
  // TrueType file embedded (EmbedFont).
  PdfWriter(const std::string& orientation, const std::string& unit, const std::string& pageSize,
            const std::string& fontDirectory);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // family "Arial" or "Helvetica" (the standard Helvetica); style "" only.
  void SetFont(const std::string& family, const std::string& style, double points);
  // A new page; the position goes to the top-left margin.
  void AddPage();
  // Pages added from now on carry a TrimBox and a BleedBox, each the whole
  // page, as print services read them (nothing bleeds past the trim).
  void MarkTrimBoxes() { trimBoxes_ = true; }
  // A w × h cell holding text. border: letters of "TLBR" for the edges to
  // stroke. ln: 0 moves right of the cell, 1 to the start of the next line, 2
  // below the cell. align: "L", "C" or "R" with "T", "M" or "B". fill and link
  // are not supported and must be false and 0.
  void CellFormat(double w, double h, const std::string& text, const std::string& border, int ln,
                  const std::string& align, bool fill, int link);
  // Back to the left margin and down by h, or by the last cell's height when h < 0.
  void Ln(double h);

  // Drawing at given places, for pages laid out by the caller.
  // The page's size in the document's unit.
  double PageWidth() const { return pageWidth_ / scale_; }
  double PageHeight() const { return pageHeight_ / scale_; }
  // The left, top and right margin, where a new page puts the position.
  double Margin() const { return margin_; }
  // Uses the TrueType font in the file, embedded in the document, from now on.
  void EmbedFont(const std::string& fileName);
  void SetFontSize(double points);
  // A straight line `width` wide.
  void Line(double x0, double y0, double x1, double y1, double width);
  // Text with its baseline at y, starting at x ("L"), centred on it ("C")
  // or ending there ("R").
  void Text(double x, double y, const std::string& text, const std::string& align);
  // The width of text in the current font and size.
  double TextWidth(const std::string& text) const;
  // A closed outline through the points, filled or stroked `width` wide,
  // its corners round.
  void Polygon(const std::vector<std::pair<double, double>>& points, bool filled, double width);
  // Paints the rectangle white: the paper again, under what is drawn next.
  void Clear(double x, double y, double w, double h);
  // The document's information, as readers show it; empty ones are left out.
  void SetInfo(const std::string& title, const std::string& author, const std::string& subject,
               const std::string& keywords, const std::string& creator);
  // Declares the document a PDF/X-1a file for print (gray only, fonts
  // embedded, every page trimmed): its output intent names the registered
  // print condition CGATS TR 001 (SWOP), the information dictionary says
  // the version, not trapped, and when it was made (SOURCE_DATE_EPOCH when
  // set, for files made again byte for byte), the trailer an ID.
  void DeclarePdfX();
  // Compresses the page contents and embedded fonts when written.
  void Compress();
  // The document's bytes, or the first failure of the document.
  std::pair<std::string, zerone::Error> Output();

 private:
  friend void recordHaruError(unsigned long, unsigned long, void*);
  void fail(const std::string& message);
  void replaceToUnicode();
  void compressPage();
  double toPointsX(double x) const { return x * scale_; }
  double toPointsY(double y) const { return pageHeight_ - y * scale_; }

  HPDF_Doc doc_ = nullptr;
  HPDF_Page page_ = nullptr;
  HPDF_Font font_ = nullptr;
  zerone::Error error_;        // the first failure
  double scale_ = 1;           // points per unit
  double pageWidth_ = 0, pageHeight_ = 0;  // in points
  double margin_ = 0;          // left, top and right margin, in units
  bool trimBoxes_ = false;
  bool compress_ = false;
  double x_ = 0, y_ = 0;       // the position, in units from the top-left corner
  double fontSize_ = 0;        // in units
  double fontPoints_ = 0;
  double lastHeight_ = 0;      // height of the last cell drawn
};

}  // namespace common
