#include "Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "BitmapFont.h"
#include "Shaders.h"
#include "ffglex.h"

namespace {

// The buffer is made once and only rewritten from its start.
constexpr GLsizeiptr kOverlayBufferBytes = 2048;
// A filled rectangle is two triangles of 2-float vertices; a glyph's pixels go to the buffer up
// to this many at a time.
constexpr int kRectFloats = 12;
constexpr int kRectsPerDraw = kOverlayBufferBytes / (kRectFloats * sizeof(float));
constexpr float kLineWidthPixels = 3.0f;
// Space between the blob and its padded box, on every side.
constexpr float kBoxPad = 0.09f;
// Labels hold at most 127 bytes.
constexpr size_t kLabelCapacity = 128;

// The six vertices (x, y), (X, y), (X, Y), (x, y), (X, Y), (x, Y) of the rectangle from (x, y)
// to (X, Y) = (x + w, y + h).
void rectVertices(float x, float y, float w, float h, float* vertices) {
  const float X = x + w;
  const float Y = y + h;
  const float corners[kRectFloats] = {x, y, X, y, X, Y, x, y, X, Y, x, Y};
  std::copy(corners, corners + kRectFloats, vertices);
}

// The blob's box, kBoxPad wider on every side: left, bottom, right and top edges.
struct PaddedBox {
  float L, B, R, T;
};

PaddedBox paddedBox(const Blob& blob) {
  return {blob.x - kBoxPad, blob.y - kBoxPad, (blob.x + blob.w) + kBoxPad,
          (blob.y + blob.h) + kBoxPad};
}

// Writes the vertices to the start of the bound buffer and draws them as triangles.
void drawTriangles(const float* vertices, int vertexCount) {
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertexCount * 2 * sizeof(float), vertices);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

}  // namespace

ProgramSource Overlay::program() {
  return {overlayShader, glsl::overlayVertexShader, glsl::solidColorFragmentShader};
}

void Overlay::InitGL() {
  glGenVertexArrays(1, &overlayVao);
  glGenBuffers(1, &overlayVbo);
  {
    ffglex::ScopedVAOBinding vaoBinding(overlayVao);
    ffglex::ScopedArrayBufferBinding bufferBinding(overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, kOverlayBufferBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  }
  GLfloat lineWidths[2] = {1.0f, 1.0f};
  glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, lineWidths);
  GLint contextFlags = 0;
  glGetIntegerv(GL_CONTEXT_FLAGS, &contextFlags);
  wideLines = lineWidths[1] >= kLineWidthPixels &&
              (contextFlags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) == 0;
}

void Overlay::DeInitGL() {
  overlayShader.FreeGLResources();
  if (overlayVbo != 0) {
    glDeleteBuffers(1, &overlayVbo);
    overlayVbo = 0;
  }
  if (overlayVao != 0) {
    glDeleteVertexArrays(1, &overlayVao);
    overlayVao = 0;
  }
}

void Overlay::beginFigures() {
  colorLocation = overlayShader.FindUniform("Color");
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  if (wideLines) {
    glLineWidth(kLineWidthPixels);
  } else {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewportWidth = static_cast<float>(viewport[2]);
    viewportHeight = static_cast<float>(viewport[3]);
  }
}

void Overlay::endFigures() {
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (wideLines) glLineWidth(1.0f);
}

void Overlay::setColor(float r, float g, float b, float a) const {
  glUniform4f(colorLocation, r, g, b, a);
}

void Overlay::drawLine(float x1, float y1, float x2, float y2) {
  if (wideLines) {
    const float vertices[] = {x1, y1, x2, y2};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    glDrawArrays(GL_LINES, 0, 2);
    return;
  }
  // A quad 3 pixels across, centred on the segment: the normal is found in pixels, where the
  // width is measured, and taken back to frame units.
  const float dx = (x2 - x1) * viewportWidth;
  const float dy = (y2 - y1) * viewportHeight;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Nothing to draw for a line of zero length or a viewport without pixels.
  if (length == 0.0f || viewportWidth == 0.0f || viewportHeight == 0.0f) return;
  const float halfWidth = kLineWidthPixels * 0.5f / length;
  const float nx = -dy * halfWidth / viewportWidth;
  const float ny = dx * halfWidth / viewportHeight;
  const float vertices[] = {x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny,
                            x1 + nx, y1 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny};
  drawTriangles(vertices, 6);
}

void Overlay::drawFilledRect(float x, float y, float w, float h) {
  float vertices[kRectFloats];
  rectVertices(x, y, w, h, vertices);
  drawTriangles(vertices, 6);
}

void Overlay::drawOutline(float L, float B, float R, float T) {
  drawLine(L, T, R, T);
  drawLine(R, T, R, B);
  drawLine(R, B, L, B);
  drawLine(L, B, L, T);
}

void Overlay::drawBlobBox(const Blob& blob, int style) {
  const auto [L, B, R, T] = paddedBox(blob);
  switch (style) {
    case 0:  // "Rectangle"
      drawOutline(L, B, R, T);
      break;
    case 1: {  // "Corners"
      const float a = (R - L) * 0.25f;
      const float b = (T - B) * 0.25f;
      drawLine(L, T, L + a, T);
      drawLine(L, T, L, T - b);
      drawLine(R, T, R - a, T);
      drawLine(R, T, R, T - b);
      drawLine(L, B, L + a, B);
      drawLine(L, B, L, B + b);
      drawLine(R, B, R - a, B);
      drawLine(R, B, R, B + b);
      break;
    }
    case 2: {  // "Brackets"
      const float c = (R - L) * 0.3f;
      drawLine(L + c, T, L, T);
      drawLine(L, T, L, B);
      drawLine(L, B, L + c, B);
      drawLine(R - c, T, R, T);
      drawLine(R, T, R, B);
      drawLine(R, B, R - c, B);
      break;
    }
    default: {  // "Dashed": 8 dashes a fifteenth of the side long on every side
      const float dx = (R - L) / 15.0f;
      const float dy = (T - B) / 15.0f;
      for (int i = 0; i < 8; ++i) {
        const float n = static_cast<float>(i);
        const float xs = (n * dx + n * dx) + L;
        const float xe = std::min(R, xs + dx);
        drawLine(xs, T, xe, T);
        drawLine(xs, B, xe, B);
        const float ys = (n * dy + n * dy) + B;
        const float ye = std::min(T, ys + dy);
        drawLine(L, ys, L, ye);
        drawLine(R, ys, R, ye);
      }
      break;
    }
  }
}

void Overlay::drawCrosshair(float cx, float cy) {
  drawLine(cx - 0.008f, cy, cx - 0.0012f, cy);
  drawLine(cx + 0.0012f, cy, cx + 0.008f, cy);
  drawLine(cx, cy - 0.008f, cx, cy - 0.0012f);
  drawLine(cx, cy + 0.0012f, cx, cy + 0.008f);
  drawFilledRect(cx - 0.002f, cy - 0.002f, 0.004f, 0.004f);
}

void Overlay::drawInsetRect(const Blob& blob) {
  const PaddedBox box = paddedBox(blob);
  drawOutline(box.L + 0.003f, box.B + 0.003f, box.R - 0.003f, box.T - 0.003f);
}

void Overlay::drawBlobLabel(const Blob& blob, const LabelStyle& style) {
  // The custom text is shown as it stands, never read as a format.
  char text[kLabelCapacity];
  size_t n = 0;
  if (style.customText.empty()) {
    n = static_cast<size_t>(std::max(0, std::snprintf(text, sizeof text, "%03d", blob.id)));
  } else {
    n = std::min(style.customText.size(), kLabelCapacity - 1);
    std::memcpy(text, style.customText.data(), n);
  }
  const PaddedBox box = paddedBox(blob);
  const float lx = box.L;
  const float ty = box.T + 0.005f;
  const float cw = style.charWidth;
  if (style.background) {
    const float pad = cw * 0.3f;
    setColor(0.0f, 0.0f, 0.0f, 0.5f);
    drawFilledRect(lx - pad, ty - pad * 0.5f, (pad + pad) + static_cast<float>(n) * cw * 1.2f,
                   cw * 1.6f + pad);
    setColor(style.colour.r, style.colour.g, style.colour.b, 1.0f);
  }
  for (size_t k = 0; k < n; ++k) {
    drawGlyph(static_cast<unsigned char>(text[k]), static_cast<float>(k) * cw + lx, ty, cw);
  }
  drawFilledRect(lx, ty - 0.004f, 0.06f * (blob.area / (blob.area + 500.0f)), 0.002f);
}

void Overlay::drawGlyph(unsigned char character, float x, float y, float cw) {
  const uint16_t* rows = bitmapFont.data() + glyphIndex(character) * kGlyphRows;
  const float gh = cw * 1.5f;
  const float pw = cw * 0.0625f;
  const float ph = gh / static_cast<float>(kGlyphRows);
  // One rectangle per lit pixel, drawn in batches: the same triangles in the same order as one
  // draw per pixel, and glyph pixels never overlap.
  float vertices[kRectsPerDraw * kRectFloats];
  int rects = 0;
  for (int r = 0; r < kGlyphRows; ++r) {
    if (rows[r] == 0) continue;
    const float rowBottom = (gh + y) - static_cast<float>(r + 1) * ph;
    for (int k = 0; k < kGlyphColumns; ++k) {
      if ((rows[r] >> (kGlyphColumns - 1 - k) & 1) == 0) continue;
      rectVertices(static_cast<float>(k) * pw + x, rowBottom, pw, ph, vertices + rects * kRectFloats);
      if (++rects == kRectsPerDraw) {
        drawTriangles(vertices, rects * 6);
        rects = 0;
      }
    }
  }
  if (rects > 0) drawTriangles(vertices, rects * 6);
}
