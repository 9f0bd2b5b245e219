// The tracking overlay: flat-coloured lines and filled rectangles over the frame, and the figures
// built from them (blob boxes, crosshairs, inset rectangles, labels with the bitmap font).
// Coordinates are frame units: (0, 0) at the lower-left corner, (1, 1) at the upper right, y up,
// the same space as the Blob fields. Nothing is clipped: figures beyond the frame are cut by the
// viewport. Lines are 3 pixels wide on every context.
#pragma once

#include <GL/glew.h>

#include <string>

#include "Blob.h"
#include "FFGLPlugin.h"
#include "FFGLShader.h"
#include "OverlayColour.h"

// What a label shows and how.
struct LabelStyle {
  const std::string& customText;  // every label's text when not empty, else the blob's id
  float charWidth;                // cw, in frame units
  bool background;                // black half-transparent box behind the text
  OverlayColour colour;           // the overlay colour, restored after the background
};

class Overlay {
 public:
  Overlay() = default;
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // The overlay program, for the plug-in's InitGL to compile.
  ProgramSource program();
  // Makes the vertex array and its 2048-byte buffer, and finds out whether the context draws
  // lines 3 pixels wide.
  void InitGL();
  // Deletes the program, the buffer and the vertex array; harmless when repeated.
  void DeInitGL();

  GLuint programName() const { return overlayShader.GetGLID(); }
  GLuint vertexArray() const { return overlayVao; }

  // Starts the figures of a frame, with the program and the vertex array bound: finds `Color`,
  // binds the buffer and prepares the 3-pixel lines.
  void beginFigures();
  // Puts back what beginFigures changed: array buffer 0, line width 1.
  void endFigures();

  // Straight (not premultiplied) colour of the figures that follow.
  void setColor(float r, float g, float b, float a) const;

  void drawLine(float x1, float y1, float x2, float y2);
  void drawFilledRect(float x, float y, float w, float h);

  // The blob's box, 0.09 wider on every side: style 0 "Rectangle", 1 "Corners", 2 "Brackets",
  // any other value "Dashed".
  void drawBlobBox(const Blob& blob, int style);
  // Four arms around (cx, cy) with a small square over the gap between them.
  void drawCrosshair(float cx, float cy);
  // The padded box moved 0.003 inward on every side.
  void drawInsetRect(const Blob& blob);
  // The text above the padded box's left corner, its optional background and the area bar.
  void drawBlobLabel(const Blob& blob, const LabelStyle& style);
  // One glyph of bitmapFont, cw wide and 1.5 cw high, its lower-left corner at (x, y).
  void drawGlyph(unsigned char character, float x, float y, float cw);

 private:
  // The four sides of the rectangle from (L, B) to (R, T), starting with the top.
  void drawOutline(float L, float B, float R, float T);

  FFGLShader overlayShader;
  GLuint overlayVao = 0;
  GLuint overlayVbo = 0;
  GLint colorLocation = -1;
  // Whether glLineWidth(3) draws 3-pixel lines here; a forward-compatible context refuses widths
  // above 1, so lines are drawn as thin quads instead, which need the viewport's size.
  bool wideLines = false;
  float viewportWidth = 0.0f;
  float viewportHeight = 0.0f;
};
