/*
 * The cameras on the map page: the selected and hovered camera as markers,
 * every other camera painted on one canvas, picking, turning and dragging.
 */
(function (global, core) {
    'use strict';

    var QuorvelMapPage = core.Page;
    var ICON_NAMES = core.ICON_NAMES, text = core.text, number = core.number, validPosition = core.validPosition,
        fileUrl = core.fileUrl;

    var EARTH_RADIUS = 6378137;          // metres, as Leaflet's spherical Mercator
    var HANDLE_MIN_PIXELS = 44;          // rotate handle distance from a tiny sector
    var PAGE_BUTTONS_BOTTOM = 90;        // the program's page buttons cover the top left down to here
    var PANELS_LEFT_INSET = 320;         // the program's camera list and preview float over the right
    var CANVAS_PADDING = 0.3;            // the camera canvas reaches this share of the view beyond
                                         // each edge, so a pan shows drawn cameras until it ends
    var ICON_HALF = 16;                  // camera icons are 32 x 32 pixels around the camera
    var FREE_PLACE_SPACING = 80;         // pixels between cameras placed without a position: a
                                         // selected one's rotate handle stays clear of its neighbour

    function normalizedAngle(degrees) {
        var a = degrees % 360;
        return a < 0 ? a + 360 : a;
    }

    // Moves a position by metres to the north and east (a local flat earth is
    // plenty for camera ranges).
    function offsetLatLng(latlng, north, east) {
        var latRad = latlng.lat * Math.PI / 180;
        var cos = Math.max(Math.cos(latRad), 1e-6);
        return L.latLng(latlng.lat + north / EARTH_RADIUS * 180 / Math.PI,
                        latlng.lng + east / (EARTH_RADIUS * cos) * 180 / Math.PI);
    }

    // Bearing in degrees clockwise from north, from one position to another.
    function bearing(from, to) {
        var north = (to.lat - from.lat) * Math.PI / 180 * EARTH_RADIUS;
        var east = (to.lng - from.lng) * Math.PI / 180 * EARTH_RADIUS * Math.cos(from.lat * Math.PI / 180);
        return normalizedAngle(Math.atan2(east, north) * 180 / Math.PI);
    }

    // The outline of a view sector: the camera, then the far edge. Up to a
    // 120 degree field this is the triangle whose far edge lies at the depth;
    // wider fields would reach out without bound (a 180 degree field has an
    // endless far edge), so their outline is cut by a circle whose radius
    // shrinks from twice the depth at 120 degrees to the depth at 180, where
    // the sector becomes a half disc.
    function sectorCorners(apex, rotation, width, depth) {
        var half = Math.atan2(Math.max(width, 0) / 2, Math.max(depth, 0));   // 0 .. pi/2
        var limit = Math.PI / 3;
        var reach = half <= limit ? Infinity
                                  : depth * (2 - (half - limit) / (Math.PI / 2 - limit));
        function point(angle, distance) {
            var a = (rotation * Math.PI / 180) + angle;
            return offsetLatLng(apex, distance * Math.cos(a), distance * Math.sin(a));
        }
        if (!(depth > 0) || reach === Infinity)
            return [apex, point(-half, depth / Math.cos(half)), point(half, depth / Math.cos(half))];
        // Where the far edge meets the circle; beyond it the outline follows the arc.
        var edge = Math.acos(Math.min(1, depth / reach));
        var corners = [apex];
        var steps = Math.max(1, Math.ceil((half - edge) / (Math.PI / 60)));
        for (var i = 0; i <= steps; ++i)
            corners.push(point(-half + (half - edge) * i / steps, reach));
        for (var j = 0; j <= steps; ++j)
            corners.push(point(edge + (half - edge) * j / steps, reach));
        return corners;
    }

    // "#rrggbb" with an opacity, as the canvas takes it.
    function withAlpha(colour, opacity) {
        var m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
        if (!m)
            return colour;
        return 'rgba(' + parseInt(m[1], 16) + ',' + parseInt(m[2], 16) + ',' + parseInt(m[3], 16) + ',' + opacity + ')';
    }

    // Whether a point lies inside a polygon given as [x0, y0, x1, y1, ...].
    function insidePolygon(points, x, y) {
        var inside = false;
        for (var i = 0, j = points.length - 2; i < points.length; j = i, i += 2) {
            var xi = points[i], yi = points[i + 1], xj = points[j], yj = points[j + 1];
            if ((yi > y) !== (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    }

    // ---- camera canvas drawing ------------------------------------------------

    // The camera pictures of MapIcon/ (CARAMA.png, circle_camera.png) as
    // shapes around the camera, in icon pixels: the canvas fills each part of
    // every camera at once, which costs far less than a picture per camera.
    // Where icons overlap, their badges merge under their glyphs.
    var ICON_BADGE = [[0, 1, 15, 'rgba(0,0,0,0.27)'], [0, 0, 15, '#ffffff'], [0, 0, 13, '#123e7e'],
                      [0, 0, 12, '#1f63c6']];
    // A sector camera seen from above, lens towards the view (up when not turned).
    var ICON_SECTOR_PARTS = [
        ['#ffffff', [[-5, -3, 5, -3, 5, 9, -5, 9], [-3.5, -2.5, 3.5, -2.5, 6.5, -9.5, -6.5, -9.5]]],
        ['#2b3440', [[-2.5, -4, 2.5, -4, 4.5, -8, -4.5, -8]]],
        ['#123e7e', [[-3, 0, 3, 0, 3, 1.5, -3, 1.5], [-3, 4, 3, 4, 3, 5.5, -3, 5.5]]]
    ];
    // A full-view camera from below: a white plate and ring, a dark dome, a shine.
    var ICON_CIRCLE_PARTS = [
        ['#ffffff', [[0, 0, 8.5], [0, 0, 10.8]]],
        ['#1f63c6', [[0, 0, 10]]],
        ['#ffffff', [[0, 0, 8.5]]],
        ['#2b3440', [[0, 0, 6]]],
        ['#cfe0f5', [[-2, -2, 1.8]]]
    ];

    var ICON_PATH_SHAPES = 64;
    // More cameras in view than this and their icons would cover each other
    // (a 1280 x 800 view gives each about 40 x 40 pixels): dots instead.
    var DENSE_CAMERAS = 600;

    // A camera where very many stand (and neither icons nor group numbers
    // could be told apart): a white square framed in the icon's blue.
    function drawDots(ctx, cameras, ox, oy) {
        [[4, '#123e7e'], [2, '#ffffff']].forEach(function (square) {
            ctx.fillStyle = square[1];
            for (var i = 0; i < cameras.length; ++i) {
                var g = cameras[i].geometry;
                ctx.fillRect(Math.round(g.x - ox) - square[0], Math.round(g.y - oy) - square[0],
                             2 * square[0], 2 * square[0]);
            }
        });
    }

    function drawIcons(ctx, cameras, ox, oy) {
        var circles = [], sectors = [];
        cameras.forEach(function (camera) { (camera.shape === 'circle' ? circles : sectors).push(camera); });
        // Paths of a few dozen shapes each: the canvas fills much longer ones
        // far more slowly, and one per shape costs a call each.
        function fillCircles(list, x, y, r, colour) {
            ctx.fillStyle = colour;
            ctx.beginPath();
            for (var i = 0; i < list.length; ++i) {
                var g = list[i].geometry;
                ctx.moveTo(g.x - ox + x + r, g.y - oy + y);
                ctx.arc(g.x - ox + x, g.y - oy + y, r, 0, 2 * Math.PI);
                if (i % ICON_PATH_SHAPES === ICON_PATH_SHAPES - 1) {
                    ctx.fill();
                    ctx.beginPath();
                }
            }
            ctx.fill();
        }
        ICON_BADGE.forEach(function (disc) { fillCircles(cameras, disc[0], disc[1], disc[2], disc[3]); });
        ICON_CIRCLE_PARTS.forEach(function (part) {
            part[1].forEach(function (disc) { fillCircles(circles, disc[0], disc[1], disc[2], part[0]); });
        });
        var turns = sectors.map(function (camera) {
            var a = camera.rotation * Math.PI / 180;
            return [Math.cos(a), Math.sin(a)];
        });
        ICON_SECTOR_PARTS.forEach(function (part) {
            ctx.fillStyle = part[0];
            ctx.beginPath();
            for (var i = 0; i < sectors.length; ++i) {
                var g = sectors[i].geometry, cx = g.x - ox, cy = g.y - oy, c = turns[i][0], s = turns[i][1];
                part[1].forEach(function (pts) {
                    for (var k = 0; k < pts.length; k += 2) {
                        var x = cx + pts[k] * c - pts[k + 1] * s, y = cy + pts[k] * s + pts[k + 1] * c;
                        if (k === 0)
                            ctx.moveTo(x, y);
                        else
                            ctx.lineTo(x, y);
                    }
                    ctx.closePath();
                });
                if (i % ICON_PATH_SHAPES === ICON_PATH_SHAPES - 1) {
                    ctx.fill();
                    ctx.beginPath();
                }
            }
            ctx.fill();
        });
    }

    // The group numbers beside the icons, as the markers show them; a number
    // that would cover an icon or a number drawn before it is left out, so
    // that those shown stay readable however densely the cameras stand
    // (zooming in shows the others).
    var LABEL_HEIGHT = 16;
    var LABEL_CELL = 32;

    function drawLabels(ctx, cameras, ox, oy, width, height) {
        ctx.font = 'bold 11px "DejaVu Sans", Arial, sans-serif';
        var taken = new Map();
        function cellsOf(box, visit) {
            for (var cx = Math.floor(box[0] / LABEL_CELL); cx <= Math.floor((box[0] + box[2]) / LABEL_CELL); ++cx) {
                for (var cy = Math.floor(box[1] / LABEL_CELL); cy <= Math.floor((box[1] + box[3]) / LABEL_CELL); ++cy) {
                    if (visit(cx * 1e6 + cy) === false)
                        return false;
                }
            }
            return true;
        }
        function take(box) {
            cellsOf(box, function (key) {
                var boxes = taken.get(key);
                if (boxes)
                    boxes.push(box);
                else
                    taken.set(key, [box]);
            });
        }
        function isFree(box) {
            return cellsOf(box, function (key) {
                var boxes = taken.get(key);
                for (var i = 0; boxes && i < boxes.length; ++i) {
                    var b = boxes[i];
                    if (box[0] < b[0] + b[2] && b[0] < box[0] + box[2] && box[1] < b[1] + b[3] && b[1] < box[1] + box[3])
                        return false;
                }
                return true;
            });
        }
        cameras.forEach(function (camera) {
            var g = camera.geometry;
            // The round badge: its corners may take a number.
            take([g.x - ox - ICON_HALF + 3, g.y - oy - ICON_HALF + 3, 2 * ICON_HALF - 6, 2 * ICON_HALF - 6]);
        });
        var kept = [];
        cameras.forEach(function (camera) {
            if (camera.groupNo === '')
                return;
            var g = camera.geometry;
            if (camera.labelWidth === undefined)
                camera.labelWidth = Math.ceil(ctx.measureText(camera.groupNo).width) + 10;
            var box = [Math.round(g.x - ox) - ICON_HALF + 34, Math.round(g.y - oy) - ICON_HALF + 8,
                       camera.labelWidth, LABEL_HEIGHT, camera.groupNo];
            if (box[0] > width || box[1] > height || box[0] + box[2] < 0 || box[1] + box[3] < 0 || !isFree(box))
                return;
            take(box);
            kept.push(box);
        });
        ctx.beginPath();
        kept.forEach(function (b) { ctx.rect(b[0] + 0.5, b[1] + 0.5, b[2] - 1, b[3] - 1); });
        ctx.fillStyle = 'rgba(255,255,255,0.92)';
        ctx.fill();
        ctx.lineWidth = 1;
        ctx.strokeStyle = '#8a96a3';
        ctx.stroke();
        ctx.fillStyle = '#1d2833';
        ctx.textBaseline = 'middle';
        kept.forEach(function (b) { ctx.fillText(b[4], b[0] + 5, b[1] + b[3] / 2); });
    }

    // ---- cameras ---------------------------------------------------------------------------

    QuorvelMapPage.prototype.iconFor = function (camera) {
        var selected = camera.id === this.selectedId || camera.id === this.hoveredId;
        if (camera.shape === 'circle')
            return this.icons[selected ? 'circleCameraSelected' : 'circleCamera'];
        return this.icons[selected ? 'cameraSelected' : 'camera'];
    };

    QuorvelMapPage.prototype.areaStyle = function (camera) {
        var selected = camera.id === this.selectedId;
        var colour = selected ? '#ef7d00' : (this.mode === '1' ? '#5aa9ff' : '#1f63c6');
        return { color: colour, weight: selected ? 2 : 1.5, opacity: 0.95,
                 fillColor: colour, fillOpacity: selected ? 0.28 : 0.2 };
    };

    // The part of the view that the program's floating panels leave free, in
    // container pixels; the whole view when that part would be too small.
    QuorvelMapPage.prototype.freeArea = function () {
        var size = this.map.getSize();
        var margin = FREE_PLACE_SPACING / 2;
        var area = L.bounds([margin, PAGE_BUTTONS_BOTTOM],
                            [size.x - PANELS_LEFT_INSET - margin, this.bottomLeftControlsTop(size.y) - margin]);
        var free = area.getSize();
        if (free.x < 2 * FREE_PLACE_SPACING || free.y < FREE_PLACE_SPACING)
            return L.bounds([0, 0], [size.x, size.y]);
        return area;
    };

    // Where a camera without a usable position goes: the middle of the free
    // part of the view, or the free place nearest to it, so that cameras
    // added one after the other neither hide each other nor land under the
    // program's panels.
    QuorvelMapPage.prototype.freePlace = function () {
        var map = this.map;
        var area = this.freeArea();
        var middle = area.getCenter();
        var spacing = FREE_PLACE_SPACING;
        var center = map.getCenter();
        var key = [map.getZoom(), center.lat, center.lng, area.min.x, area.min.y, area.max.x, area.max.y].join();
        // The places taken, as cells of the placing grid around the middle: a
        // camera within half a spacing of a grid point takes that point. Kept
        // while the view and the cameras stay, so that a burst of additions
        // costs little per camera.
        var cache = this.placeCache;
        function cellOf(point) {
            var column = Math.round((point.x - middle.x) / spacing), row = Math.round((point.y - middle.y) / spacing);
            return point.distanceTo(middle.add([column * spacing, row * spacing])) < spacing / 2
                   ? column + ',' + row : null;
        }
        if (!cache || cache.key !== key || cache.count !== this.cameras.size) {
            var columns = Math.floor((area.max.x - middle.x) / spacing);
            var rows = Math.floor((area.max.y - middle.y) / spacing);
            var candidates = [];
            for (var row = -rows; row <= rows; ++row) {
                for (var column = -columns; column <= columns; ++column)
                    candidates.push([column, row]);
            }
            candidates.sort(function (a, b) {
                return (a[0] * a[0] + a[1] * a[1]) - (b[0] * b[0] + b[1] * b[1]);
            });
            cache = this.placeCache = { key: key, count: this.cameras.size, taken: new Set(), candidates: candidates };
            this.cameras.forEach(function (camera) {
                var cell = cellOf(map.latLngToContainerPoint(camera.latlng));
                if (cell)
                    cache.taken.add(cell);
            });
        }
        ++cache.count;                      // the camera being placed
        for (var i = 0; i < cache.candidates.length; ++i) {
            var candidate = cache.candidates[i];
            var name = candidate[0] + ',' + candidate[1];
            if (!cache.taken.has(name)) {
                cache.taken.add(name);
                return map.containerPointToLatLng(middle.add([candidate[0] * spacing, candidate[1] * spacing]));
            }
        }
        return map.containerPointToLatLng(middle);
    };

    // A camera the user added without a position of its own must be seen:
    // one that kept an earlier place may lie out of sight.
    QuorvelMapPage.prototype.showAdded = function (camera) {
        if (!camera.placedAt)
            this.bringIntoView(camera);
    };

    // Pans, without reporting, so that the camera shows in the free part of the view.
    QuorvelMapPage.prototype.bringIntoView = function (camera) {
        var map = this.map, area = this.freeArea();
        if (area.contains(map.latLngToContainerPoint(camera.latlng)))
            return;
        var offset = map.getSize().divideBy(2).subtract(area.getCenter());
        var target = map.containerPointToLatLng(map.latLngToContainerPoint(camera.latlng).add(offset));
        this.restoredView = null;
        this.withoutReport(function () { map.setView(target, map.getZoom(), { animate: false }); });
    };

    QuorvelMapPage.prototype.placeCamera = function (shape, id, groupNo, lngText, latText, rotationText, widthText, depthText) {
        id = text(id);
        var lat = number(latText), lng = number(lngText);
        var old = this.cameras.get(id);
        var latlng = validPosition(lat, lng) && !(lat === 0 && lng === 0) ? L.latLng(lat, lng) : null;
        var camera = {
            id: id,
            groupNo: text(groupNo),
            shape: shape,
            latlng: latlng || (old ? old.latlng : this.freePlace()),
            rotation: normalizedAngle(number(rotationText) || 0),
            // The texts a camera was placed with are reported back unchanged
            // until the user moves or turns it, so that opening and saving a
            // project keeps its numbers.
            placedAt: latlng ? { lng: text(lngText).trim(), lat: text(latText).trim() }
                             : (old ? old.placedAt : null),
            placedRotation: isFinite(number(rotationText)) ? text(rotationText).trim() : null,
            width: shape === 'sector' ? this.metres(widthText, 0) : 0,
            depth: this.metres(depthText, 0)
        };
        if (old)
            this.removeDrawing(old);
        if (old || latlng)
            this.placeCache = null;
        this.cameras.set(id, camera);       // a known id keeps its place in the order
        this.redraw(camera);
        this.select(id);
        return camera;
    };

    // Turns a camera into a sector or a circle at the same place.
    QuorvelMapPage.prototype.recreate = function (id, shape, widthText, depthText) {
        var camera = this.cameras.get(text(id));
        if (!camera)
            return;
        this.removeDrawing(camera);
        camera.shape = shape;
        camera.width = shape === 'sector' ? this.metres(widthText, camera.width) : 0;
        camera.depth = this.metres(depthText, camera.depth);
        this.redraw(camera);
        this.select(camera.id);
    };

    QuorvelMapPage.prototype.resize = function (id, shape, widthText, depthText) {
        var camera = this.cameras.get(text(id));
        if (!camera) {
            this.select('');
            return;
        }
        if (camera.shape !== shape) {
            this.recreate(id, shape, widthText, depthText);
            return;
        }
        if (shape === 'sector')
            camera.width = this.metres(widthText, camera.width);
        camera.depth = this.metres(depthText, camera.depth);
        this.redraw(camera);
        this.select(camera.id);
    };

    // Cameras are drawn a moment after they change, all changed ones at once:
    // a burst of changes (a project opened, cameras added or edited in a row)
    // does not hold up the program's read of the map, which needs only the
    // cameras' data.
    QuorvelMapPage.prototype.redraw = function (camera) {
        this.stale.add(camera.id);
        if (this.cancelDrawing)
            return;
        var self = this;
        var flush = function () { self.flushDrawing(); };
        // When the page is idle, and within a frame or two at the latest.
        if (typeof requestIdleCallback === 'function') {
            var idle = requestIdleCallback(flush, { timeout: 40 });
            this.cancelDrawing = function () { cancelIdleCallback(idle); };
        } else {
            var timer = setTimeout(flush, 0);
            this.cancelDrawing = function () { clearTimeout(timer); };
        }
    };

    // The selected camera is drawn as a marker the user can drag and turn,
    // with its area; every other camera is painted on the camera canvas,
    // which costs nothing for cameras out of view and little for those in
    // it. The camera under the mouse gets a marker over its painting, to be
    // picked and dragged like the selected one.
    QuorvelMapPage.prototype.flushDrawing = function () {
        if (this.cancelDrawing)
            this.cancelDrawing();
        this.cancelDrawing = null;
        var stale = this.stale;
        this.stale = new Set();
        var canvasChanged = false;
        stale.forEach(function (id) {
            var camera = this.cameras.get(id);
            if (!camera)
                return;
            camera.geometry = camera.geometries = null;
            var withArea = camera.id === this.selectedId;
            var withMarker = withArea || camera.id === this.hoveredId;
            // On the canvas before, after, or both.
            canvasChanged = canvasChanged || !withArea || !camera.area;
            if (!withMarker) {
                this.removeDrawing(camera);
                return;
            }
            if (!camera.marker) {
                this.createDrawing(camera, withArea);
                return;
            }
            // A marker being dragged stays where the pointer takes it: only
            // its area comes or goes.
            if (withArea && !camera.area)
                this.createArea(camera);
            else if (!withArea && camera.area)
                this.removeArea(camera);
            if (!camera.dragged)
                camera.marker.setLatLng(camera.latlng);
            this.updateArea(camera);
            this.styleCamera(camera);
        }, this);
        var selected = this.cameras.get(this.selectedId);
        if (selected && selected.area && stale.has(selected.id))
            selected.area.bringToFront();
        // In the same frame as the markers, so no area shows twice or not at all.
        if (canvasChanged)
            this.drawCameraCanvas(true);
        this.updateRotateHandle();
    };

    // The camera's marker, and its area too when withArea is set.
    QuorvelMapPage.prototype.createDrawing = function (camera, withArea) {
        var self = this;
        camera.image = document.createElement('img');
        camera.image.className = 'qv-camera-image';
        camera.image.draggable = false;
        camera.image.alt = '';
        var holder = document.createElement('div');
        holder.appendChild(camera.image);
        // The group number is part of the marker: a tooltip would measure
        // itself, and with it the whole page, for every camera placed.
        if (camera.groupNo !== '') {
            var label = document.createElement('span');
            label.className = 'qv-label';
            label.textContent = camera.groupNo;
            holder.appendChild(label);
        }

        camera.marker = L.marker(camera.latlng, {
            icon: L.divIcon({ html: holder, className: 'qv-camera', iconSize: [32, 32], iconAnchor: [16, 16] }),
            draggable: true,
            autoPan: true,
            keyboard: false
        });

        camera.marker.on('click', function () { self.pick(camera.id); });
        camera.marker.on('mouseout', function () {
            if (self.hoveredId === camera.id)
                self.setHovered('');
        });
        camera.marker.on('dragstart', function () {
            camera.dragged = true;
            self.pick(camera.id);
        });
        camera.marker.on('drag', function () {
            self.placeCache = null;
            camera.latlng = camera.marker.getLatLng();
            camera.placedAt = null;
            self.updateArea(camera);
            self.updateRotateHandle();
        });
        camera.marker.on('dragend', function () {
            camera.dragged = false;
            camera.latlng = camera.marker.getLatLng();
            camera.placedAt = null;
            self.updateArea(camera);
            self.updateRotateHandle();
            self.userChanged(camera);
        });

        if (withArea)
            this.createArea(camera);
        camera.marker.addTo(this.map);
        this.styleCamera(camera);
    };

    QuorvelMapPage.prototype.createArea = function (camera) {
        var self = this;
        // A click on the area is the area's: the map would take it for the canvas below.
        if (camera.shape === 'circle')
            camera.area = L.circle(camera.latlng, { radius: camera.depth, bubblingMouseEvents: false });
        else
            camera.area = L.polygon(sectorCorners(camera.latlng, camera.rotation, camera.width, camera.depth),
                                    { bubblingMouseEvents: false });
        camera.area.on('click', function () { self.pick(camera.id); });
        camera.area.addTo(this.map);
    };

    QuorvelMapPage.prototype.removeArea = function (camera) {
        if (camera.area)
            this.map.removeLayer(camera.area);
        camera.area = null;
    };

    QuorvelMapPage.prototype.removeDrawing = function (camera) {
        if (camera.marker)
            this.map.removeLayer(camera.marker);
        if (camera.area)
            this.map.removeLayer(camera.area);
        camera.marker = camera.area = camera.image = null;
    };

    QuorvelMapPage.prototype.updateArea = function (camera) {
        camera.geometry = camera.geometries = null;
        if (!camera.area)
            this.scheduleCanvas();
        else if (camera.shape === 'circle') {
            camera.area.setLatLng(camera.latlng);
            camera.area.setRadius(camera.depth);
        } else {
            camera.area.setLatLngs(sectorCorners(camera.latlng, camera.rotation, camera.width, camera.depth));
        }
        if (camera.image && camera.shape === 'sector')
            camera.image.style.transform = 'rotate(' + camera.rotation + 'deg)';
    };

    QuorvelMapPage.prototype.styleCamera = function (camera) {
        if (!camera.area)
            this.scheduleCanvas();
        if (!camera.marker)
            return;
        var url = this.iconFor(camera);
        if (camera.image.getAttribute('src') !== url)
            camera.image.src = url;
        camera.image.style.transform = camera.shape === 'sector' ? 'rotate(' + camera.rotation + 'deg)' : '';
        camera.marker.setZIndexOffset(camera.id === this.selectedId ? 1000 : 0);
        if (camera.area)
            camera.area.setStyle(this.areaStyle(camera));
    };

    // ---- camera canvas ---------------------------------------------------------------------

    QuorvelMapPage.prototype.createCameraCanvas = function () {
        var pane = this.map.createPane('qv-cameras');
        pane.style.zIndex = 390;            // under the live camera's area and the markers
        pane.style.pointerEvents = 'none';
        this.cameraCanvas = L.DomUtil.create('canvas', 'qv-camera-canvas', pane);
        var self = this;
        // A pan moves the canvas with the map, and what it has drawn beyond
        // the view comes into sight at once; the canvas is drawn again for
        // the new view when the page is idle. A zoom draws it at once.
        // A zoom draws at once what is in view, the rest when the page is idle.
        this.map.on('zoomend viewreset resize', function () {
            self.drawCameraCanvas(false, true);
            self.afterPan();
        });
        this.map.on('moveend', function () { self.afterPan(); });
        this.map.on('mousemove', function (e) { self.onMouseMove(e); });
        this.map.on('mouseout', function () { self.setHovered(''); });
        this.map.on('click', function (e) { self.onMapClick(e); });
    };

    QuorvelMapPage.prototype.afterPan = function () {
        var self = this;
        if (this.cancelPanDrawing)
            this.cancelPanDrawing();
        var draw = function () {
            self.cancelPanDrawing = null;
            self.drawCameraCanvas(false);
        };
        // Within a few frames at the latest: a long pan shows blank beyond the drawn part until then.
        if (typeof requestIdleCallback === 'function') {
            var idle = requestIdleCallback(draw, { timeout: 150 });
            this.cancelPanDrawing = function () { cancelIdleCallback(idle); };
        } else {
            var timer = setTimeout(draw, 0);
            this.cancelPanDrawing = function () { clearTimeout(timer); };
        }
    };

    // Draws the canvas again on the next frame; several changes make one drawing.
    QuorvelMapPage.prototype.scheduleCanvas = function () {
        if (this.canvasFramePending || !this.cameraCanvas)
            return;
        this.canvasFramePending = true;
        var self = this;
        requestAnimationFrame(function () {
            if (self.canvasFramePending)
                self.drawCameraCanvas(true);
        });
    };

    // A camera's shape in projected pixels at a zoom level, worked out once
    // per zoom level and change: where it stands, its area and their bounds.
    QuorvelMapPage.prototype.cameraGeometry = function (camera, zoom) {
        var g = camera.geometry;
        if (g && g.zoom === zoom)
            return g;
        // Kept for each zoom level seen, so zooming back and forth costs nothing here.
        g = camera.geometries && camera.geometries[zoom];
        if (g) {
            camera.geometry = g;
            return g;
        }
        var map = this.map;
        var centre = map.project(camera.latlng, zoom);
        g = { zoom: zoom, x: centre.x, y: centre.y, radius: 0, points: null,
              minX: centre.x - ICON_HALF, minY: centre.y - ICON_HALF,
              maxX: centre.x + ICON_HALF + 4 + 12 * camera.groupNo.length, maxY: centre.y + ICON_HALF };
        if (camera.shape === 'circle') {
            // The circle's radius in pixels at the camera's latitude, as Leaflet draws it.
            var edge = map.project(offsetLatLng(camera.latlng, camera.depth, 0), zoom);
            g.radius = Math.abs(centre.y - edge.y);
            g.minX = Math.min(g.minX, centre.x - g.radius);
            g.minY = Math.min(g.minY, centre.y - g.radius);
            g.maxX = Math.max(g.maxX, centre.x + g.radius);
            g.maxY = Math.max(g.maxY, centre.y + g.radius);
        } else {
            var corners = sectorCorners(camera.latlng, camera.rotation, camera.width, camera.depth);
            g.points = new Array(corners.length * 2);
            for (var i = 0; i < corners.length; ++i) {
                var p = map.project(corners[i], zoom);
                g.points[2 * i] = p.x;
                g.points[2 * i + 1] = p.y;
                g.minX = Math.min(g.minX, p.x); g.maxX = Math.max(g.maxX, p.x);
                g.minY = Math.min(g.minY, p.y); g.maxY = Math.max(g.maxY, p.y);
            }
        }
        camera.geometry = g;
        (camera.geometries || (camera.geometries = {}))[zoom] = g;
        return g;
    };

    // Paints every camera that is not live and whose drawing reaches the
    // canvas ('inView': only those in the view itself). 'always' draws even
    // when the view has not changed since the last drawing (the cameras have).
    QuorvelMapPage.prototype.drawCameraCanvas = function (always, inView) {
        var map = this.map, canvas = this.cameraCanvas;
        if (!canvas)
            return;
        var size = map.getSize();
        var zoom = map.getZoom();
        var pad = size.multiplyBy(CANVAS_PADDING).round();
        var topLeft = map.containerPointToLayerPoint(pad.multiplyBy(-1)).round();
        var origin = map.getPixelOrigin().add(topLeft);
        var view = [zoom, origin.x, origin.y, size.x, size.y, inView ? 'in view' : 'all'].join();
        if (!always && view === this.canvasView)
            return;
        if (this.cancelPanDrawing) {
            this.cancelPanDrawing();
            this.cancelPanDrawing = null;
        }
        this.canvasFramePending = false;
        this.canvasView = view;
        var width = size.x + 2 * pad.x, height = size.y + 2 * pad.y;
        var ratio = global.devicePixelRatio || 1;
        if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
            canvas.width = Math.max(1, Math.round(width * ratio));
            canvas.height = Math.max(1, Math.round(height * ratio));
            canvas.style.width = width + 'px';
            canvas.style.height = height + 'px';
        }
        L.DomUtil.setPosition(canvas, topLeft);
        var ctx = canvas.getContext('2d');
        ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
        ctx.clearRect(0, 0, width, height);

        var drawn = [];
        var left = origin.x, top = origin.y, right = origin.x + width, bottom = origin.y + height;
        var viewLeft = left + pad.x, viewTop = top + pad.y, viewRight = right - pad.x, viewBottom = bottom - pad.y;
        if (inView) {
            left = viewLeft;
            top = viewTop;
            right = viewRight;
            bottom = viewBottom;
        }
        var inViewCount = 0;
        this.cameras.forEach(function (camera) {
            if (camera.area)
                return;
            var g = this.cameraGeometry(camera, zoom);
            if (g.maxX < left || g.minX > right || g.maxY < top || g.minY > bottom)
                return;
            drawn.push(camera);
            if (g.x >= viewLeft && g.x <= viewRight && g.y >= viewTop && g.y <= viewBottom)
                ++inViewCount;
        }, this);
        this.drawnOnCanvas = drawn;
        this.iconCells = new Map();
        if (!drawn.length)
            return;

        var style = this.areaStyle({ id: '' });
        ctx.lineWidth = style.weight;
        ctx.strokeStyle = withAlpha(style.color, style.opacity);
        ctx.fillStyle = withAlpha(style.fillColor, style.fillOpacity);
        var ox = origin.x, oy = origin.y;
        // The areas first, then every icon over them. Each area is shaded on
        // its own as the live ones are, so that overlaps show darker (one
        // path for many overlapping areas fills far more slowly). With very
        // many in view the icons shrink to dots (full icons would only cover
        // each other), and a zoom shows the dots at once and the areas with
        // the drawing that follows when the page is idle.
        var dense = inViewCount > DENSE_CAMERAS;
        var withAreas = !(dense && inView);
        drawn.forEach(function (camera) {
            if (!withAreas)
                return;
            var g = camera.geometry;
            ctx.beginPath();
            if (g.points) {
                var pts = g.points;
                ctx.moveTo(pts[0] - ox, pts[1] - oy);
                for (var i = 2; i < pts.length; i += 2)
                    ctx.lineTo(pts[i] - ox, pts[i + 1] - oy);
                ctx.closePath();
            } else {
                ctx.moveTo(g.x - ox + Math.max(g.radius, 0), g.y - oy);
                ctx.arc(g.x - ox, g.y - oy, Math.max(g.radius, 0), 0, 2 * Math.PI);
            }
            ctx.fill();
            // Outlines cost the most; where very many stand they would only blur together.
            if (!dense)
                ctx.stroke();
        });

        var cells = this.iconCells;
        drawn.forEach(function (camera, order) {
            var g = camera.geometry;
            camera.drawOrder = order;
            var key = Math.floor(g.x / (2 * ICON_HALF)) * 1e6 + Math.floor(g.y / (2 * ICON_HALF));
            var cell = cells.get(key);
            if (cell)
                cell.push(camera);
            else
                cells.set(key, [camera]);
        });
        if (dense) {
            drawDots(ctx, drawn, ox, oy);
            return;
        }
        drawIcons(ctx, drawn, ox, oy);
        drawLabels(ctx, drawn, ox, oy, width, height);
    };

    // The canvas camera whose icon is under a point in projected pixels, the
    // one drawn last when icons overlap.
    QuorvelMapPage.prototype.iconAt = function (point) {
        var size = 2 * ICON_HALF;
        var gx = Math.floor(point.x / size), gy = Math.floor(point.y / size);
        var found = null, foundOrder = -1;
        for (var dx = -1; dx <= 1; ++dx) {
            for (var dy = -1; dy <= 1; ++dy) {
                var cell = this.iconCells.get((gx + dx) * 1e6 + gy + dy);
                if (!cell)
                    continue;
                for (var i = 0; i < cell.length; ++i) {
                    var g = cell[i].geometry;
                    if (g && Math.abs(g.x - point.x) <= ICON_HALF && Math.abs(g.y - point.y) <= ICON_HALF
                        && cell[i].drawOrder > foundOrder) {
                        found = cell[i];
                        foundOrder = cell[i].drawOrder;
                    }
                }
            }
        }
        return found;
    };

    // The canvas camera whose area holds a point in projected pixels, the one drawn last.
    QuorvelMapPage.prototype.areaAt = function (point) {
        var drawn = this.drawnOnCanvas;
        for (var i = drawn.length - 1; i >= 0; --i) {
            var g = drawn[i].geometry;
            if (!g || point.x < g.minX || point.x > g.maxX || point.y < g.minY || point.y > g.maxY)
                continue;
            if (g.points ? insidePolygon(g.points, point.x, point.y)
                         : (g.x - point.x) * (g.x - point.x) + (g.y - point.y) * (g.y - point.y) <= g.radius * g.radius)
                return drawn[i];
        }
        return null;
    };

    QuorvelMapPage.prototype.projectedPoint = function (e) {
        return this.map.getPixelOrigin().add(e.layerPoint);
    };

    // A canvas camera under the mouse becomes a marker, to be clicked and dragged.
    QuorvelMapPage.prototype.onMouseMove = function (e) {
        if (this.map.dragging && this.map.dragging.moving())
            return;
        var camera = this.iconAt(this.projectedPoint(e));
        this.setHovered(camera ? camera.id : '');
    };

    // At once, so that a press right after the mouse arrived takes the
    // marker, not the map; the canvas stays as it is.
    QuorvelMapPage.prototype.setHovered = function (id) {
        if (id === this.hoveredId)
            return;
        var previous = this.cameras.get(this.hoveredId);
        this.hoveredId = this.cameras.has(id) ? id : '';
        if (previous && previous.id !== this.selectedId && !this.stale.has(previous.id))
            this.removeDrawing(previous);
        else if (previous && previous.marker)
            this.styleCamera(previous);
        var camera = this.cameras.get(this.hoveredId);
        if (camera && !camera.marker && !this.stale.has(camera.id))
            this.createDrawing(camera, false);
        else if (camera && camera.marker)
            this.styleCamera(camera);
    };

    // A click on a canvas camera's icon or area picks it.
    QuorvelMapPage.prototype.onMapClick = function (e) {
        var point = this.projectedPoint(e);
        var camera = this.iconAt(point) || this.areaAt(point);
        if (camera)
            this.pick(camera.id);
    };

    QuorvelMapPage.prototype.select = function (id) {
        var previous = this.cameras.get(this.selectedId);
        this.selectedId = this.cameras.has(id) ? id : '';
        if (previous)
            this.redraw(previous);
        var camera = this.cameras.get(this.selectedId);
        if (camera)
            this.redraw(camera);
        else
            this.updateRotateHandle();
    };

    // The user picked a camera on the map.
    QuorvelMapPage.prototype.pick = function (id) {
        this.select(id);
        this.notify('onGetCameraID', [id]);
    };

    QuorvelMapPage.prototype.rotate = function (camera, rotation) {
        camera.rotation = normalizedAngle(rotation);
        camera.placedRotation = null;
        this.updateArea(camera);
        this.updateRotateHandle();
    };

    // The handle at the far end of the selected sector; dragging it turns the sector.
    QuorvelMapPage.prototype.updateRotateHandle = function () {
        var camera = this.cameras.get(this.selectedId);
        if (!camera || camera.shape !== 'sector') {
            if (this.rotateHandle) {
                this.map.removeLayer(this.rotateHandle);
                this.rotateHandle = null;
            }
            return;
        }
        if (this.handleDragging)
            return;
        var metresPerScreenPixel = 40075016.686 * Math.cos(camera.latlng.lat * Math.PI / 180)
                / Math.pow(2, this.map.getZoom() + 8);
        var distance = Math.max(camera.depth, HANDLE_MIN_PIXELS * metresPerScreenPixel);
        var r = camera.rotation * Math.PI / 180;
        var position = offsetLatLng(camera.latlng, distance * Math.cos(r), distance * Math.sin(r));
        if (!this.rotateHandle) {
            var self = this;
            this.rotateHandle = L.marker(position, {
                icon: L.icon({ iconUrl: this.icons.rotate, iconSize: [32, 32], iconAnchor: [16, 16],
                               className: 'qv-rotate' }),
                draggable: true,
                keyboard: false,
                zIndexOffset: 2000
            }).addTo(this.map);
            this.rotateHandle.on('dragstart', function () { self.handleDragging = true; });
            this.rotateHandle.on('drag', function () {
                var selected = self.cameras.get(self.selectedId);
                if (selected)
                    self.rotate(selected, bearing(selected.latlng, self.rotateHandle.getLatLng()));
            });
            this.rotateHandle.on('dragend', function () {
                self.handleDragging = false;
                self.updateRotateHandle();
                self.userChanged(self.cameras.get(self.selectedId));
            });
        } else {
            this.rotateHandle.setLatLng(position);
        }
    };

    QuorvelMapPage.prototype.setIcons = function (paths) {
        var self = this;
        ICON_NAMES.forEach(function (name, i) {
            var url = fileUrl(paths[i]);
            if (url)
                self.icons[name] = url;
        });

        this.cameras.forEach(function (camera) { this.styleCamera(camera); }, this);
        if (this.rotateHandle) {
            this.map.removeLayer(this.rotateHandle);
            this.rotateHandle = null;
            this.updateRotateHandle();
        }
    };
})(window, window.QuorvelMapCore);
