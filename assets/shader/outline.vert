// Position-texture with no projection: the renderer hands clip-space positions. The vertex
// colour is not read, since "a_color" is the outline colour uniform in this program.
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    gl_Position = a_position;
    v_texCoord = a_texCoord;
}
