// The uniforms every wireframe space reads besides the common head (fragmentPrologue.glsl): each
// parameter as a float, options as their rounded index (read with modeIndex); `TravelZ`, the
// travel along z worked out on the processor, less whole periods of the scene where it repeats;
// and `GridShiftZ`, the travel taken off, within one period of the grid lines, which follow the
// world's z and get it back.
uniform float Mode;
uniform float CameraMode;
uniform float Speed;
uniform float Smooth;
uniform float GridFreq;
uniform float LineWidth;
uniform float CameraDist;
uniform float RotateX;
uniform float RotateY;
uniform float AutoRotate;
uniform float RotateSpeed;
uniform float Wobble;
uniform float ColorHue;
uniform float Glow;
uniform float TravelZ;
uniform float GridShiftZ;
