// The sprite in grey: its luminance, alpha kept (premultiplied in, premultiplied out).
// u_alphaTexture is the picture's alpha plane (white for a picture without one, whose colours
// are premultiplied already), so c comes out premultiplied either way.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_alphaTexture;
void main() {
    float a = texture2D(u_alphaTexture, v_texCoord).g;
    vec4 c = texture2D(u_texture, v_texCoord);
    c = vec4(c.rgb * a, c.a * a);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a) * v_color.a;
}
