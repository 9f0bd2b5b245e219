// Times whole frames of one plug-in instance through the headless host: each iteration is one
// FF_PROCESS_OPENGL call with the same input, timed from a finished pipeline to the end of the
// call's GL work. A failed frame or any GL error or state difference skips the benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include "host/Plugin.h"

inline void timeWholeFrames(benchmark::State& state, temvo::host::Library& library, temvo::host::Instance& instance,
                            const temvo::host::InputTexture& input) {
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* inputs[] = {&texture};
  ProcessOpenGLStruct frame{1, inputs, instance.framebuffer().name()};
  for (auto _ : state) {
    glFinish();
    if (instance.call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame)).UIntValue != FF_SUCCESS) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(library.lastCallSeconds());
  }
  if (!library.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}
