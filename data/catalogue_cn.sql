-- Camera and lens catalogue (Chinese texts). Made-up models.
-- Columns are read by position: keep their order.
BEGIN TRANSACTION;
CREATE TABLE CameraParametersTable (
    Id INTEGER PRIMARY KEY,
    Model TEXT NOT NULL,
    ShapeId INTEGER NOT NULL,
    Shape TEXT,
    ViewType INTEGER NOT NULL DEFAULT 0,
    CameraType INTEGER NOT NULL DEFAULT 1,
    SensorSize TEXT,
    SensorWidth REAL,
    SensorLength REAL,
    PixelSize REAL,
    Resolution TEXT,
    HPixel INTEGER,
    VPixel INTEGER,
    Description TEXT,
    CameraPic TEXT,
    SupportiveLens TEXT,
    SensorSize2 TEXT,
    SensorWidth2 REAL,
    SensorLength2 REAL,
    PixelSize2 REAL,
    Resolution2 TEXT,
    HPixel2 INTEGER,
    VPixel2 INTEGER,
    MinDistance REAL
);
CREATE TABLE LensParametersTable (
    Id INTEGER PRIMARY KEY,
    Model TEXT NOT NULL,
    LensType INTEGER NOT NULL,
    MinFocal REAL,
    MaxFocal REAL,
    HFovMinFocal REAL,
    HFovMaxFocal REAL,
    VFovMinFocal REAL,
    VFovMaxFocal REAL,
    MinFocusingDistance REAL,
    LensDescription TEXT
);

-- LensType: 1 fixed, 2 varifocal, 3 fish-eye, 4 panoramic.
INSERT INTO LensParametersTable VALUES (1, 'VX-L2812Z', 2, 2.8, 12, 89.7, 26.1, 58.4, 14.9, 0.5, '2.8-12 mm 电动变焦镜头，1/2.8"');
INSERT INTO LensParametersTable VALUES (2, 'VX-L0400F', 1, 4, 4, 69.7, 69.7, 42.8, 42.8, 0.3, '4 mm 定焦镜头，1/2.8"');
INSERT INTO LensParametersTable VALUES (3, 'VX-L0600F', 1, 6, 6, 49.8, 49.8, 29.3, 29.3, 0.5, '6 mm 定焦镜头，1/2.8"');
INSERT INTO LensParametersTable VALUES (4, 'VX-L2713Z', 2, 2.7, 13.5, 89.7, 22.5, 58.8, 12.8, 0.5, '2.7-13.5 mm 电动变焦镜头，1/2.7"');
INSERT INTO LensParametersTable VALUES (5, 'VX-L0800C', 1, 8, 8, 49.8, 49.8, 29.3, 29.3, 0.2, '8 mm C口定焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (6, 'VX-L1200C', 1, 12, 12, 34.4, 34.4, 19.7, 19.7, 0.3, '12 mm C口定焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (7, 'VX-L1600C', 1, 16, 16, 26.1, 26.1, 14.9, 14.9, 0.3, '16 mm C口定焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (8, 'VX-L2500C', 1, 25, 25, 16.9, 16.9, 9.5, 9.5, 0.5, '25 mm C口定焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (9, 'VX-L1140Z', 2, 11, 40, 37.3, 10.6, 21.5, 6, 1, '11-40 mm C口变焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (10, 'VX-L0180E', 3, 1.8, 1.8, 180, 180, 180, 180, 0.1, '1.8 mm 鱼眼镜头，180 度');
INSERT INTO LensParametersTable VALUES (11, 'VX-L0400P', 4, 4, 4, 171.4, 171.4, 55.1, 55.1, 1, '2 x 4 mm 全景拼接镜头');
INSERT INTO LensParametersTable VALUES (12, 'VX-T9 Thermal Lens', 1, 9.1, 9.1, 39.5, 39.5, 30.1, 30.1, 1.5, '9.1 mm 无热化锗镜头，384x288');
INSERT INTO LensParametersTable VALUES (13, 'VX-T9 Common Lens', 1, 4, 4, 67.8, 67.8, 41.6, 41.6, 0.5, 'VX-T9 可见光通道 4 mm 镜头');
INSERT INTO LensParametersTable VALUES (14, 'VX-T19 Thermal Lens', 1, 19, 19, 22.9, 22.9, 18.4, 18.4, 3, '19 mm 无热化锗镜头，640x512');
INSERT INTO LensParametersTable VALUES (15, 'VX-T19 Common Lens', 1, 6, 6, 49.8, 49.8, 29.3, 29.3, 0.5, 'VX-T19 可见光通道 6 mm 镜头');
INSERT INTO LensParametersTable VALUES (16, 'VX-T25Z Thermal Lens', 2, 25, 75, 17.5, 5.9, 14, 4.7, 5, '25-75 mm 电动变焦锗镜头，640x512');
INSERT INTO LensParametersTable VALUES (17, 'VX-T25Z Common Lens', 2, 6.5, 33, 59.5, 12.8, 35.6, 7.2, 1, 'VX-T25Z 可见光通道 6.5-33 mm 变焦镜头');
INSERT INTO LensParametersTable VALUES (18, 'VX-T4 Thermal Lens', 1, 3.5, 3.5, 47.4, 47.4, 36.4, 36.4, 0.5, '3.5 mm 锗镜头，256x192');
INSERT INTO LensParametersTable VALUES (19, 'VX-T4 Common Lens', 1, 2.8, 2.8, 89.7, 89.7, 58.4, 58.4, 0.3, 'VX-T4 可见光通道 2.8 mm 镜头');
INSERT INTO LensParametersTable VALUES (20, 'VX-L48120Z', 2, 4.8, 120, 60.2, 2.7, 36.1, 1.5, 1.5, '4.8-120 mm 25倍光学变焦机芯');
INSERT INTO LensParametersTable VALUES (21, 'VX-L0360A', 1, 3.6, 3.6, 67.4, 67.4, 41.1, 41.1, 0.3, '3.6 mm 板机镜头，1/3"');
INSERT INTO LensParametersTable VALUES (22, 'VX-L0280F', 1, 2.8, 2.8, 89.7, 89.7, 58.4, 58.4, 0.3, '2.8 mm 定焦镜头，1/2.8"');
INSERT INTO LensParametersTable VALUES (23, 'VX-L2713K', 2, 2.7, 13.5, 109.8, 31.8, 77.3, 18.2, 0.5, '2.7-13.5 mm 电动变焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (24, 'VX-L0360H', 1, 3.6, 3.6, 73.5, 73.5, 45.6, 45.6, 0.3, '3.6 mm 板机镜头，1/2.9"');
INSERT INTO LensParametersTable VALUES (25, 'VX-L5000C', 1, 50, 50, 8.5, 8.5, 4.8, 4.8, 1.2, '50 mm C口长焦镜头，1/1.8"');
INSERT INTO LensParametersTable VALUES (26, 'VX-L0800K', 1, 8, 8, 51.3, 51.3, 30.2, 30.2, 0.2, '8 mm C口定焦镜头，1/1.8" 4K');
INSERT INTO LensParametersTable VALUES (27, 'VX-L1600K', 1, 16, 16, 27, 27, 15.4, 15.4, 0.3, '16 mm C口定焦镜头，1/1.8" 4K');
INSERT INTO LensParametersTable VALUES (28, 'VX-L2812H', 2, 2.8, 12, 87.7, 25.3, 56.7, 14.4, 0.5, '2.8-12 mm 手动变焦镜头，1/2.9"');
INSERT INTO LensParametersTable VALUES (29, 'VX-L0400K', 1, 4, 4, 67.8, 67.8, 41.6, 41.6, 0.3, '4 mm 定焦镜头，1/2.7"');
INSERT INTO LensParametersTable VALUES (30, 'VX-L0800K7', 1, 8, 8, 37.1, 37.1, 21.5, 21.5, 0.5, '8 mm 定焦镜头，1/2.7"');
INSERT INTO LensParametersTable VALUES (31, 'VX-L0280K', 1, 2.8, 2.8, 87.7, 87.7, 57, 57, 0.3, '2.8 mm 定焦镜头，1/2.7"');
INSERT INTO LensParametersTable VALUES (32, 'VX-L0116E', 3, 1.16, 1.16, 180, 180, 180, 180, 0.1, '1.16 mm 鱼眼镜头，180 度');
INSERT INTO LensParametersTable VALUES (33, 'VX-L0600P', 4, 6, 6, 130.4, 130.4, 39.6, 39.6, 1.5, '2 x 6 mm 全景拼接镜头');
INSERT INTO LensParametersTable VALUES (34, 'VX-L0600D', 1, 6, 6, 48.3, 48.3, 28.4, 28.4, 0.5, '6 mm 定焦镜头，1/2.7"');

-- The first camera is applied at start-up: an ordinary network camera.
INSERT INTO CameraParametersTable VALUES (1, 'VX-C2120-Z', 1, '普通摄像机', 0, 1, '1/2.8"', 5.568, 3.132, 2.9, '1920x1080', 1920, 1080, '200万网络摄像机，2.8-12 mm 电动镜头，红外 50 米', 'CAM-1001', '1', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (2, 'VX-C2124', 1, '普通摄像机', 0, 1, '1/2.8"', 5.568, 3.132, 2.9, '1920x1080', 1920, 1080, '200万网络摄像机，定焦镜头，红外 30 米', 'CAM-1002', '22;2;3', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (3, 'VX-C2124', 1, '普通摄像机', 0, 1, '1/2.8"', 5.568, 3.132, 2.9, '1920x1080', 1920, 1080, '200万网络摄像机，电动变焦版本，红外 50 米', 'CAM-1003', '1', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (4, 'VX-C2140', 1, '普通摄像机', 0, 1, '1/2.7"', 5.376, 3.04, 2, '2688x1520', 2688, 1520, '400万网络摄像机，红外 40 米', 'CAM-1004', '31;29;4', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (5, 'VX-C2180-Z', 1, '普通摄像机', 0, 1, '1/1.8"', 7.68, 4.32, 2, '3840x2160', 3840, 2160, '800万网络摄像机，2.7-13.5 mm 电动镜头', 'CAM-1005', '23', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (6, 'VX-C1072A', 1, '普通摄像机', 0, 2, '1/3"', 4.8, 2.7, 3.75, '1280x720', 1280, 720, '720p 模拟高清摄像机，红外 20 米', 'CAM-1006', '21', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (7, 'VX-C1120A', 1, '普通摄像机', 0, 2, '1/2.9"', 5.376, 3.024, 2.8, '1920x1080', 1920, 1080, '1080p 模拟高清摄像机，红外 30 米', 'CAM-1007', '24;28', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (8, 'VX-B2160', 2, '枪式摄像机', 0, 1, '1/1.8"', 7.424, 4.176, 2.9, '2560x1440', 2560, 1440, '400万枪式网络摄像机，C/CS 接口', 'CAM-1008', '5;6;7;8;9', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (9, 'VX-B2180', 2, '枪式摄像机', 0, 1, '1/1.8"', 7.68, 4.32, 2, '3840x2160', 3840, 2160, '800万枪式网络摄像机，C/CS 接口', 'CAM-1009', '26;23;27', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (10, 'VX-B2124', 2, '枪式摄像机', 0, 1, '1/2.7"', 5.376, 3.04, 2, '2688x1520', 2688, 1520, '400万枪式网络摄像机，可换镜头', 'CAM-1010', '31;29;34;30;4', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (11, 'VX-B2165', 2, '枪式摄像机', 0, 1, '1/1.8"', 7.424, 4.176, 2.9, '2560x1440', 2560, 1440, '400万远距离枪式网络摄像机', 'CAM-1011', '9;25', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (12, 'VX-B1120A', 2, '枪式摄像机', 0, 2, '1/2.9"', 5.376, 3.024, 2.8, '1920x1080', 1920, 1080, '1080p 模拟枪式摄像机', 'CAM-1012', '24;28', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (13, 'VX-F2120', 3, '鱼眼摄像机', 1, 1, '1/1.7"', 7.4, 5.55, 1.85, '4000x3000', 4000, 3000, '1200万鱼眼网络摄像机，360 度全景', 'CAM-1013', '10', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (14, 'VX-F1050A', 3, '鱼眼摄像机', 1, 2, '1/2.5"', 5.184, 3.888, 2, '2592x1944', 2592, 1944, '500万模拟鱼眼摄像机', 'CAM-1014', '32', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (15, 'VX-E2150', 4, '鹰眼摄像机', 0, 1, '2x1/1.8"', 14.848, 4.176, 2.9, '5120x1440', 5120, 1440, '2 x 400万全景鹰眼摄像机，170 度', 'CAM-1015', '11', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (16, 'VX-E2180', 4, '鹰眼摄像机', 0, 1, '2x1/1.8"', 15.36, 4.32, 2, '7680x2160', 7680, 2160, '2 x 800万全景鹰眼摄像机', 'CAM-1016', '33', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (17, 'VX-T9', 5, '热成像摄像机', 0, 1, 'VOx 384x288', 6.528, 4.896, 17, '384x288', 384, 288, '双光谱热成像摄像机，384x288，9.1 mm', 'CAM-1017', '12;13', '1/2.7"', 5.376, 3.04, 2, '2688x1520', 2688, 1520, 2);
INSERT INTO CameraParametersTable VALUES (18, 'VX-T19', 5, '热成像摄像机', 0, 1, 'VOx 640x512', 7.68, 6.144, 12, '640x512', 640, 512, '双光谱热成像摄像机，640x512，19 mm', 'CAM-1018', '14;15', '1/2.8"', 5.568, 3.132, 2.9, '1920x1080', 1920, 1080, 5);
INSERT INTO CameraParametersTable VALUES (19, 'VX-T25Z', 5, '热成像摄像机', 0, 1, 'VOx 640x512', 7.68, 6.144, 12, '640x512', 640, 512, '远距离热成像摄像机，640x512，25-75 mm', 'CAM-1019', '16;17', '1/1.8"', 7.424, 4.176, 2.9, '2560x1440', 2560, 1440, 10);
INSERT INTO CameraParametersTable VALUES (20, 'VX-T4', 5, '热成像摄像机', 0, 1, 'VOx 256x192', 3.072, 2.304, 12, '256x192', 256, 192, '小型热成像摄像机，256x192，3.5 mm', 'CAM-1020', '18;19', '1/2.8"', 5.568, 3.132, 2.9, '1920x1080', 1920, 1080, 1);
INSERT INTO CameraParametersTable VALUES (21, 'VX-D2125-Z', 6, '球形摄像机', 1, 1, '1/2.8"', 5.568, 3.132, 2.9, '1920x1080', 1920, 1080, '200万网络高速球，25倍光学变焦，红外 150 米', 'CAM-1021', '20', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (22, 'VX-D2140', 6, '球形摄像机', 0, 1, '1/2.7"', 5.376, 3.04, 2, '2688x1520', 2688, 1520, '400万网络半球摄像机', 'CAM-1022', '31;29', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (23, 'VX-D1072A', 6, '球形摄像机', 0, 2, '1/3"', 4.8, 2.7, 3.75, '1280x720', 1280, 720, '720p 模拟半球摄像机', 'CAM-1023', '21', '', 0, 0, 0, '', 0, 0, 0);
INSERT INTO CameraParametersTable VALUES (24, 'VX-D2180-Z', 6, '球形摄像机', 0, 1, '1/1.8"', 7.68, 4.32, 2, '3840x2160', 3840, 2160, '800万网络半球摄像机，电动镜头', 'CAM-1024', '23', '', 0, 0, 0, '', 0, 0, 0);
COMMIT;
