#version 410 core
// Gathers the detection grid: the cell at gl_FragCoord takes the one input pixel that its column
// and row sample, read unfiltered at the integer coordinates worked out on the processor.
uniform sampler2D InputTexture;
// Row 0: the frame column of each grid column; row 1: the frame row of each grid row.
uniform usampler2D SampleCoordinates;
out vec4 fragColor;

void main() {
  ivec2 cell = ivec2(gl_FragCoord.xy);
  uint column = texelFetch(SampleCoordinates, ivec2(cell.x, 0), 0).r;
  uint row = texelFetch(SampleCoordinates, ivec2(cell.y, 1), 0).r;
  fragColor = texelFetch(InputTexture, ivec2(column, row), 0);
}
