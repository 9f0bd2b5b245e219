// Input from the quad vertex shaders and the fragment output.
in vec2 uv;
out vec4 fragColor;
