// The canvas's present, linked into the game's module (--js-library):
// Module.quarnScreen, with put (one frame from the game's memory), clear and read
// (the frame shown, as 640x480 RGBA rows, top row first). The 2D canvas, unless the
// page's address asks for "present=webgl" and the browser has it. A frame costs both
// about the same, but WebGL's first frame reaches the screen 100 to 200 ms later in
// Chromium, which readies its GPU process meanwhile. The texture's channels arrive
// normalised, c / 31 or c / 63 (or the 8-bit widening of that); the shader recovers c
// and widens it by repeating its top bits, which plain normalisation does not do for
// every value.
mergeInto(LibraryManager.library, {
  // Opens the page's canvas #screen for frames of width x height; returns 1 for
  // WebGL (RGB565 frames), 0 for the 2D canvas (RGBA frames).
  quarn_open_screen: function (width, height) {
    const open2d = (canvas) => {
      const context = canvas.getContext('2d', {alpha: false});
      let frame = null;  // a view of the frame in the game's memory, made again when it grows
      Module.quarnScreen = {
        kind: '2d',
        put(rgba) {
          if (!frame || frame.data.buffer !== HEAPU8.buffer) {
            frame = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                  width, height);
          }
          context.putImageData(frame, 0, 0);
        },
        clear() { context.clearRect(0, 0, width, height); },
        read() { return context.getImageData(0, 0, width, height).data; },
      };
      return 0;
    };
    const canvas = document.getElementById('screen');
    canvas.width = width;  // the frame's size, whatever the page's markup says
    canvas.height = height;
    const wanted = new URLSearchParams(location.search).get('present');
    const gl = wanted !== 'webgl' ? null : canvas.getContext('webgl', {
      alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false,
      preserveDrawingBuffer: false, powerPreference: 'low-power'});
    if (!gl) return open2d(canvas);
    const shader = (type, source) => {
      const made = gl.createShader(type);
      gl.shaderSource(made, source);
      gl.compileShader(made);
      return made;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec2 corner; varying vec2 at;' +
      'void main() { at = vec2(corner.x, 1.0 - corner.y); gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      '#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n' +
      'uniform sampler2D frame; varying vec2 at;' +
      'void main() {' +
      '  vec3 c = floor(texture2D(frame, at).rgb * vec3(31.0, 63.0, 31.0) + 0.5);' +
      '  vec3 top = floor(c / vec3(4.0, 16.0, 4.0));' +
      '  gl_FragColor = vec4((c * vec3(8.0, 4.0, 8.0) + top) / 255.0, 1.0);' +
      '}'));
    gl.bindAttribLocation(program, 0, 'corner');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
      // A canvas keeps the kind of its first context: a fresh one draws in 2D.
      console.warn('The WebGL present cannot be made: ' + gl.getProgramInfoLog(program));
      const fresh = canvas.cloneNode(false);
      canvas.replaceWith(fresh);
      return open2d(fresh);
    }
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    for (const name of [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER])
      gl.texParameteri(gl.TEXTURE_2D, name, gl.NEAREST);
    for (const name of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T])
      gl.texParameteri(gl.TEXTURE_2D, name, gl.CLAMP_TO_EDGE);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 2);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, width, height, 0, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, null);
    gl.viewport(0, 0, width, height);
    gl.disable(gl.DITHER);  // dithering may change the exact colours
    const draw = () => gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    Module.quarnScreen = {
      kind: 'webgl',
      put(pixels) {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGB, gl.UNSIGNED_SHORT_5_6_5,
                         new Uint16Array(HEAPU8.buffer, pixels, width * height));
        draw();
      },
      clear() {
        gl.clearColor(0, 0, 0, 0);
        gl.clear(gl.COLOR_BUFFER_BIT);
      },
      // Draws the last frame again, so that the drawing buffer holds it, and reads it.
      read() {
        draw();
        const rows = new Uint8Array(width * height * 4);
        gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, rows);
        const frame = new Uint8Array(rows.length);
        const rowBytes = width * 4;
        for (let y = 0; y < height; ++y)
          frame.set(rows.subarray((height - 1 - y) * rowBytes, (height - y) * rowBytes), y * rowBytes);
        return frame;
      },
    };
    return 1;
  },

  // Shows a frame at this address of the game's memory; the first tells the page.
  quarn_put_frame: function (pixels) {
    Module.quarnScreen.put(pixels);
    if (Module.onFirstPicture) {
      Module.onFirstPicture();
      Module.onFirstPicture = null;
    }
  },
});
